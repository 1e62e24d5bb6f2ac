// Built in the sanitized tree only, for tests/sanitize/leaks.sh: a program
// that leaks blocks from its own code, so that the test can see that the
// sanitizers' options and tests/lsan.supp, which leave out leaks made
// inside system libraries, still fail a leak of the game's own.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// Not inlined, so that the report names it.
__attribute__((noinline)) static void* ForgottenByTheGame(size_t size)
{
    char* block = malloc(size);
    if (block) memset(block, 7, size);
    return block;
}

int main(int argc, char** argv)
{
    const int leak = argc > 1 && strcmp(argv[1], "leak") == 0;
    // Sixteen blocks, each pointer dropped for the next: a stale copy in a
    // register or a dead stack slot can keep one of them reachable, not all.
    for (int n = 0; n < 16; n++) {
        void* volatile block = ForgottenByTheGame(4096);
        if (!leak) free(block);
    }
    puts(leak ? "left 16 blocks of 4096 bytes" : "freed everything");
    return 0;
}
