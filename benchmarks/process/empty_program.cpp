// The start of a C++ program that does nothing: the yardstick of a command-line program's start.
int main() {
    return 0;
}
