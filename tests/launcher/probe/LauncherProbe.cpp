// Stands in for a started program: writes its arguments, the database password it
// received through the environment and its working folder next to itself, into
// "<own file>.args" (one value per line), then ends.
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return 1;
    self[n] = '\0';
    const std::string out = std::string(self) + ".args";
    const std::string tmp = out + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "w");
    if (!f) return 1;
    std::fprintf(f, "argc=%d\n", argc - 1);
    for (int i = 1; i < argc; ++i) std::fprintf(f, "%s\n", argv[i]);
    const char* password = std::getenv("CLUB_DB_PASSWORD");
    std::fprintf(f, "password=%s\n", password ? password : "(none)");
    char cwd[4096];
    std::fprintf(f, "cwd=%s\n", getcwd(cwd, sizeof cwd) ? cwd : "");
    std::fclose(f);
    return std::rename(tmp.c_str(), out.c_str()) == 0 ? 0 : 1;
}
