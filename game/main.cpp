// Process entry. The framework entry and the game's Main come next.
int main() { return 0; }
