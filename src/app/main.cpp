// The game executable: boots the engine headless and plays for a simulated time.
#include <cstdio>

int main() {
    std::printf("prison\n");
    return 0;
}
