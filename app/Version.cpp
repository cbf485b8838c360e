// Version of the program, shown by --help.
namespace app { const char* version() { return "0.1"; } }
