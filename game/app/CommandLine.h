// The program's own look at its command line, before the framework takes it:
// --help and --version answer and end the program, and an option the game
// does not know ends it with a message instead of being ignored.
#pragma once

#include <iosfwd>

// -1 when the game is to start; otherwise the exit code (0 after --help or
// --version, 2 for an unknown option, with the reason on err).
int HandleCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err);

// The text of --help.
const char* UsageText();
