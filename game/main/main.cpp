// The program. Until the application frame exists it only starts and ends cleanly.
int main() { return 0; }
