#include <cstdio>

int main() {
    std::puts("lumoconv " LUMO_VERSION);
    return 0;
}
