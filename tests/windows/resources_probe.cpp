// A stand-in for the window program that carries its resources (icon,
// version, manifest), so that they are checked before the window is built
// for Windows.
int main() { return 0; }
