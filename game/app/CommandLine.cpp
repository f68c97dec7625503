/*
 * Scans the arguments from left to right and stops at the first one that settles the outcome, so
 * "--help --bogus" prints the help and returns 0, while "--bogus --help" returns 2.
 */
#include "app/CommandLine.h"

#include <ostream>
#include <string>

#ifndef DUNEHOLD_VERSION
#define DUNEHOLD_VERSION "unknown"
#endif

// The list is plain text, separate from the checks in HandleCommandLine, so a new option has to be
// added in both places.
const char* UsageText()
{
    return "Usage: dunehold [OPTION]...\n"
           "A hidden-object adventure set in ancient Egypt.\n"
           "\n"
           "  --data DIR    the data root (default: the installed data, else data/ of the\n"
           "                source tree); may repeat, later ones are searched after, the\n"
           "                generated art last\n"
           "  --home DIR    the folder for saves and the preference store (default:\n"
           "                $DUNEHOLD_HOME, else $XDG_DATA_HOME/dunehold, else\n"
           "                ~/.local/share/dunehold)\n"
           "  --headless    no window: software drawing, no sound device; real time, or\n"
           "                the virtual clock with --play\n"
           "  --play FILE   feed timed input from FILE, then quit (implies a virtual\n"
           "                clock); --play - reads it from standard input\n"
           "  --help        print this help and exit\n"
           "  --version     print the version and exit\n";
}

int HandleCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err)
{
    for (int i = 1; i < argc; ++i) {
        // A std::string must not be built from a null pointer; null becomes "", which matches no
        // option and ends in the unknown-option branch.
        const std::string a = argv[i] ? argv[i] : "";
        if (a == "--help" || a == "-h") {
            out << UsageText();
            return 0;
        }
        if (a == "--version") {
            out << "Dunehold " << DUNEHOLD_VERSION << "\n";
            return 0;
        }
        if (a == "--data" || a == "--home" || a == "--play") {
            // A missing value is the framework's to report.
            if (i + 1 >= argc) return -1;
            // Steps over the value so it is not judged as an option itself: the "-" of "--play -"
            // would otherwise return 2, and in "--home --help" the second word counts as the
            // folder.
            ++i;
        } else if (a != "--headless") {
            err << "dunehold: unknown option \"" << a << "\"\n"
                << "Try \"dunehold --help\" for the options.\n";
            return 2;
        }
    }
    // Also reached with no arguments at all; the scan keeps nothing of what it read.
    return -1;
}
