#include <cstdio>

int main() {
    std::puts("quill: the game is not wired yet");
    return 0;
}
