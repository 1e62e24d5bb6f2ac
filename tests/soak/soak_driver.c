// Soak driver: runs the real game on the X display named by DISPLAY and
// feeds it seeded random input through the XTest extension for a bounded
// time, as a restless player would: menus, play, the pause menu's save, the
// slot screen's load, the inventory, chests and the recipe panel.
//
//   soak_driver GAME_DIR SECONDS SEED LOG_DIR
//
// GAME_DIR holds the game as ./quarrow (its worlds and screenshots are
// written beside it). The game runs with QUARROW_FRAME_WATCH=1, so that it
// reports on standard error the screen it is on, its long operations (new
// world, save, load), any frame over one second without one, and a
// heartbeat. The driver picks each action from the screen last reported and
// its own random stream, so the same seed gives the same actions as long as
// the game answers them the same way; every action is logged.
//
// The run fails on: the game ending with a non-zero status or a signal; a
// sanitizer report; an "ERRORE" line (a failed save or load); a slow frame;
// the game ending by itself (not from the quit confirmation); the game
// going silent. When the driver itself confirms the quit, the game ends with
// status 0 and is started again in the same folder. A summary is printed at
// the end; the exit status is 0 for a clean run, 1 for a failure, 2 for a
// usage or set-up error.
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

// --- Limits ------------------------------------------------------------------------

enum {
    WINDOW_WAIT_MS = 90000,   // start-up of a sanitized game on a busy machine
    SILENCE_MS = 90000,       // the heartbeat comes every 5 s, even during long work
    CLOSE_WAIT_MS = 120000,   // a close may have to wait for a long operation
    EXIT_DRAIN_MS = 20000,    // after a failure: time for a sanitizer report to end
    MENU_GAP_MS = 230,        // menus take one action per 175 ms
    SCREENSHOT_ACTIONS = 3,   // F4 only among the first playing actions
};

// The game's screen codes.
enum {
    S_NONE = 0, S_PROGRESS = 1, S_START = 3, S_PLAYING = 4, S_DEATH = 5, S_OPTIONS = 6,
    S_QUIT = 7, S_PAUSE = 8, S_SLOTS = 9, S_INVENTORY = 10, S_CHEST = 11, S_COUNT = 12,
};
static const char* const StateNames[S_COUNT] = {
    "none", "progress", "unused", "start menu", "playing", "death", "options",
    "quit confirmation", "pause", "world slots", "inventory", "chest",
};

static const char* state_name(int s) { return s >= 0 && s < S_COUNT ? StateNames[s] : "unknown"; }

// --- Run-wide state ------------------------------------------------------------------

static const char* GameDir;
static const char* LogDir;
static Display* Dpy;
static FILE* ActionLog;
static FILE* StderrLog;

static pid_t GamePid = -1;
static int GameErr = -1;          // read end of the game's standard error
static char LineBuf[8192];
static size_t LineLen;

static int State = S_NONE;        // last screen the game reported
static int Busy;                  // a long operation has begun and not ended
static int64_t LastHeard;         // when the game last wrote a watch line
static int QuitChosen;            // the last action confirmed the quit

static char Failure[4096];        // first failure, empty while all is well

// Counts for the summary.
static long Actions, Restarts, Screenshots;
static long Reached[S_COUNT];
static long Saves, Loads, NewWorlds, RefusedLoads, Abandoned;
static int SlowestSave, SlowestLoad, SlowestNewWorld;
static int SlowestFrame = -1, SlowestFrameState;
static long PlayingActions;

static int64_t now_ms(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (int64_t)ts.tv_sec * 1000 + ts.tv_nsec / 1000000;
}

static int64_t StartMs;

static void fail(const char* format, ...)
{
    if (Failure[0] != '\0') return;  // the first one is the one that matters
    va_list args;
    va_start(args, format);
    vsnprintf(Failure, sizeof Failure, format, args);
    va_end(args);
    fprintf(stderr, "soak: FAIL: %s\n", Failure);
    if (ActionLog) fprintf(ActionLog, "FAIL: %s\n", Failure);
}

// --- Random stream (splitmix64) --------------------------------------------------------

static uint64_t Rng;

static uint64_t next_random(void)
{
    uint64_t z = (Rng += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// 0 .. n-1
static int rnd(int n) { return (int)(next_random() % (uint64_t)n); }
// lo .. hi
static int between(int lo, int hi) { return lo + rnd(hi - lo + 1); }

// --- What the game says ----------------------------------------------------------------

static int is_sanitizer_line(const char* line)
{
    return strstr(line, "AddressSanitizer") || strstr(line, "LeakSanitizer") ||
           strstr(line, "UndefinedBehaviorSanitizer") || strstr(line, "runtime error:") ||
           strstr(line, "SUMMARY: ") != NULL;
}

static void heard_line(char* line)
{
    fprintf(StderrLog, "%s\n", line);
    int a, b, c;
    char kind[32];
    if (strncmp(line, "frame-watch: ", 13) == 0) {
        const char* w = line + 13;
        LastHeard = now_ms();
        if (sscanf(w, "state %d", &a) == 1) {
            State = a;
            if (a >= 0 && a < S_COUNT) Reached[a]++;
        } else if (strncmp(w, "long operation (", 16) == 0 && strstr(w, ") begins") != NULL) {
            Busy = 1;
        } else if (sscanf(w, "long operation (%31[^)]) %d ms, state %d to %d", kind, &a, &b, &c) == 4) {
            Busy = 0;
            if (c == S_PROGRESS) {
                Abandoned++;  // the window was closed during the work
            } else if (strcmp(kind, "save") == 0) {
                Saves++;
                if (a > SlowestSave) SlowestSave = a;
            } else if (strcmp(kind, "new world") == 0) {
                NewWorlds++;
                if (a > SlowestNewWorld) SlowestNewWorld = a;
            } else {
                if (c == S_PLAYING) Loads++;
                else RefusedLoads++;
                if (a > SlowestLoad) SlowestLoad = a;
            }
            fprintf(ActionLog, "%8.1f  %s took %d ms (state %d to %d)\n",
                    (now_ms() - StartMs) / 1000.0, kind, a, b, c);
        } else if (sscanf(w, "slow frame %d ms in state %d", &a, &b) == 2) {
            fail("a frame took %d ms in state %d (%s) without a long operation", a, b, state_name(b));
        } else if (sscanf(w, "alive, %*u frames, slowest %d ms in state %d", &a, &b) == 2) {
            if (a > SlowestFrame) {
                SlowestFrame = a;
                SlowestFrameState = b;
            }
        }
        return;
    }
    if (strncmp(line, "ERRORE", 6) == 0) fail("the game reported: %s", line);
    else if (is_sanitizer_line(line)) fail("sanitizer report: %s", line);
}

// Takes what the game has written so far, line by line.
static void read_game_output(void)
{
    if (GameErr < 0) return;
    for (;;) {
        ssize_t n = read(GameErr, LineBuf + LineLen, sizeof LineBuf - 1 - LineLen);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) {  // the game has closed its end
                close(GameErr);
                GameErr = -1;
            }
            break;
        }
        LineLen += (size_t)n;
        char* start = LineBuf;
        char* end;
        while ((end = memchr(start, '\n', LineLen - (size_t)(start - LineBuf))) != NULL) {
            *end = '\0';
            heard_line(start);
            start = end + 1;
        }
        LineLen -= (size_t)(start - LineBuf);
        memmove(LineBuf, start, LineLen);
        if (LineLen == sizeof LineBuf - 1) {  // a line longer than the buffer: take it as it is
            LineBuf[LineLen] = '\0';
            heard_line(LineBuf);
            LineLen = 0;
        }
    }
    fflush(StderrLog);
}

// --- The game process ----------------------------------------------------------------

static int ExitStatus;   // wait status of the game once it has ended
static int GameEnded;

static void check_game(void)
{
    if (GamePid < 0 || GameEnded) return;
    int status;
    pid_t r = waitpid(GamePid, &status, WNOHANG);
    if (r == GamePid) {
        GameEnded = 1;
        ExitStatus = status;
    }
}

static void start_game(void)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        perror("soak: pipe");
        exit(2);
    }
    char out_path[4096];
    snprintf(out_path, sizeof out_path, "%s/game-stdout.log", LogDir);
    pid_t pid = fork();
    if (pid < 0) {
        perror("soak: fork");
        exit(2);
    }
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive the driver
        int out = open(out_path, O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (out >= 0) dup2(out, 1);
        dup2(fds[1], 2);
        if (chdir(GameDir) != 0) _exit(126);
        setenv("QUARROW_FRAME_WATCH", "1", 1);
        execl("./quarrow", "./quarrow", (char*)NULL);
        _exit(127);
    }
    close(fds[1]);
    GameErr = fds[0];
    fcntl(GameErr, F_SETFL, O_NONBLOCK);
    GamePid = pid;
    GameEnded = 0;
    State = S_NONE;
    Busy = 0;
    QuitChosen = 0;
    LineLen = 0;
    LastHeard = now_ms();
    fprintf(StderrLog, "--- game started (pid %d) ---\n", (int)pid);
    fprintf(ActionLog, "%8.1f  game started (pid %d)\n", (now_ms() - StartMs) / 1000.0, (int)pid);
}

// Waits up to `ms` for the game to end, reading its output meanwhile.
static int wait_game_end(int ms)
{
    int64_t until = now_ms() + ms;
    while (!GameEnded && now_ms() < until) {
        struct pollfd p = {GameErr, POLLIN, 0};
        if (GameErr >= 0) poll(&p, 1, 50);
        else usleep(50000);
        read_game_output();
        check_game();
    }
    // Whatever is still in the pipe (the end of a sanitizer report).
    if (GameEnded) {
        for (int i = 0; i < 100 && GameErr >= 0; i++) {
            struct pollfd p = {GameErr, POLLIN, 0};
            poll(&p, 1, 20);
            read_game_output();
        }
    }
    return GameEnded;
}

static void kill_game(void)
{
    if (GamePid < 0) return;
    if (!GameEnded) {
        kill(GamePid, SIGKILL);
        waitpid(GamePid, &ExitStatus, 0);
        GameEnded = 1;
    }
    if (GameErr >= 0) {
        read_game_output();
        if (GameErr >= 0) close(GameErr);
        GameErr = -1;
    }
    GamePid = -1;
}

static const char* describe_status(int status, char* buffer, size_t size)
{
    if (WIFSIGNALED(status)) snprintf(buffer, size, "signal %d (%s)", WTERMSIG(status), strsignal(WTERMSIG(status)));
    else snprintf(buffer, size, "exit status %d", WEXITSTATUS(status));
    return buffer;
}

// --- The window ----------------------------------------------------------------------

static Window GameWindow;

static int ignore_x_error(Display* d, XErrorEvent* e)
{
    (void)d;
    (void)e;
    return 0;  // a window that has just gone is not the driver's failure
}

static Window find_named(Window w, const char* name, int depth)
{
    char* title = NULL;
    if (XFetchName(Dpy, w, &title) && title) {
        int match = strcmp(title, name) == 0;
        XFree(title);
        if (match) return w;
    }
    if (depth > 4) return 0;
    Window root, parent, *children = NULL;
    unsigned int count = 0;
    if (!XQueryTree(Dpy, w, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; i++) found = find_named(children[i], name, depth + 1);
    if (children) XFree(children);
    return found;
}

// Waits for the game's window and gives it the keyboard. 0 if it never came.
static int wait_window(void)
{
    int64_t until = now_ms() + WINDOW_WAIT_MS;
    while (now_ms() < until) {
        read_game_output();
        check_game();
        if (GameEnded || Failure[0]) return 0;
        GameWindow = find_named(DefaultRootWindow(Dpy), "Quarrow " QUARROW_VERSION_TEXT, 0);
        if (GameWindow) {
            XWindowAttributes a;
            if (XGetWindowAttributes(Dpy, GameWindow, &a) && a.map_state == IsViewable) {
                XSetInputFocus(Dpy, GameWindow, RevertToPointerRoot, CurrentTime);
                XSync(Dpy, False);
                return 1;
            }
        }
        usleep(100000);
    }
    return 0;
}

// Asks the window to close, as a window manager's close button does.
static void close_window(void)
{
    if (!GameWindow) return;
    XEvent e;
    memset(&e, 0, sizeof e);
    e.xclient.type = ClientMessage;
    e.xclient.window = GameWindow;
    e.xclient.message_type = XInternAtom(Dpy, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = (long)XInternAtom(Dpy, "WM_DELETE_WINDOW", False);
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(Dpy, GameWindow, False, NoEventMask, &e);
    XSync(Dpy, False);
}

// --- Input ---------------------------------------------------------------------------

static KeySym Held[16];
static int HeldCount;
static int ButtonsHeld[4];

static void key(KeySym sym, int down)
{
    KeyCode code = XKeysymToKeycode(Dpy, sym);
    if (code == 0) return;
    XTestFakeKeyEvent(Dpy, code, down ? True : False, CurrentTime);
    XFlush(Dpy);
    if (down && HeldCount < 16) Held[HeldCount++] = sym;
}

static void button(int which, int down)
{
    XTestFakeButtonEvent(Dpy, (unsigned)which, down ? True : False, CurrentTime);
    XFlush(Dpy);
    ButtonsHeld[which] = down;
}

static void motion(int dx, int dy)
{
    if (dx == 0 && dy == 0) return;
    XTestFakeRelativeMotionEvent(Dpy, dx, dy, CurrentTime);
    XFlush(Dpy);
}

static void release_all(void)
{
    for (int i = 0; i < HeldCount; i++) key(Held[i], 0);
    HeldCount = 0;
    for (int b = 1; b <= 3; b++)
        if (ButtonsHeld[b]) button(b, 0);
}

// Passes `ms` while listening to the game, moving the mouse by (dx, dy)
// every 20 ms when asked. Stops early once the game has ended or failed.
static int pass(int ms, int dx, int dy)
{
    int64_t until = now_ms() + ms;
    for (;;) {
        int64_t left = until - now_ms();
        if (left <= 0) break;
        struct pollfd p = {GameErr, POLLIN, 0};
        int slice = left < 20 ? (int)left : 20;
        if (GameErr >= 0) poll(&p, 1, slice);
        else usleep((useconds_t)slice * 1000);
        read_game_output();
        check_game();
        if (GameEnded || Failure[0]) return 0;
        motion(dx, dy);
    }
    return 1;
}

// A key held for a realistic time, then a gap so the menus' gate has closed.
static void tap(KeySym sym, int hold_ms, int gap_ms)
{
    key(sym, 1);
    pass(hold_ms, 0, 0);
    release_all();
    pass(gap_ms, 0, 0);
}

static void menu_tap(KeySym sym) { tap(sym, between(60, 140), MENU_GAP_MS); }

// --- Log -----------------------------------------------------------------------------

static void logged(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    fprintf(ActionLog, "%8.1f  #%ld %-12s ", (now_ms() - StartMs) / 1000.0, Actions, state_name(State));
    vfprintf(ActionLog, format, args);
    fputc('\n', ActionLog);
    fflush(ActionLog);
    va_end(args);
}

// --- Actions, by screen ----------------------------------------------------------------

static const KeySym MenuArrows[4] = {XK_Up, XK_Down, XK_w, XK_s};
static const char* const MenuArrowNames[4] = {"Up", "Down", "W", "S"};

static void random_menu_arrow(void)
{
    int k = rnd(4);
    logged("%s", MenuArrowNames[k]);
    menu_tap(MenuArrows[k]);
}

static void act_start_menu(void)
{
    int r = rnd(100);
    if (r < 55) {
        logged("Play (Up Up Return)");
        menu_tap(XK_Up);
        menu_tap(XK_Up);
        menu_tap(XK_Return);
    } else if (r < 65) {
        logged("Options (Up Up Down Return)");
        menu_tap(XK_Up);
        menu_tap(XK_Up);
        menu_tap(XK_Down);
        menu_tap(XK_Return);
    } else if (r < 80) {
        random_menu_arrow();
    } else if (r < 90) {
        logged("Return");
        menu_tap(XK_Return);
    } else {
        logged("Esc");
        menu_tap(XK_Escape);
    }
}

static int slot_used(int slot)
{
    char path[4096];
    struct stat st;
    snprintf(path, sizeof path, "%s/Mondo%d.data", GameDir, slot);
    return stat(path, &st) == 0;
}

static void act_world_slots(void)
{
    int r = rnd(100);
    int pick = rnd(100);
    int slot = between(1, 4);
    if (r < 75) {
        // Loading is what matters most here; a new world only now and then.
        int used[4], n = 0;
        for (int s = 1; s <= 4; s++)
            if (slot_used(s)) used[n++] = s;
        if (n > 0 && pick < 75) slot = used[pick % n];
        logged("slot %d (%s): Up x4, Down x%d, Return", slot, slot_used(slot) ? "load" : "new world", slot - 1);
        for (int i = 0; i < 4; i++) menu_tap(XK_Up);
        for (int i = 1; i < slot; i++) menu_tap(XK_Down);
        menu_tap(XK_Return);
    } else if (r < 85) {
        random_menu_arrow();
    } else if (r < 95) {
        logged("Esc");
        menu_tap(XK_Escape);
    } else {
        logged("Cancel (Down x4, Return)");
        for (int i = 0; i < 4; i++) menu_tap(XK_Down);
        menu_tap(XK_Return);
    }
}

static void act_options(void)
{
    int r = rnd(100);
    if (r < 45) {
        random_menu_arrow();
    } else if (r < 70) {
        logged("Return");
        menu_tap(XK_Return);
    } else {
        logged("Esc");
        menu_tap(XK_Escape);
    }
}

static void act_quit(void)
{
    int r = rnd(100);
    if (r < 8) {
        logged("Yes (Up Return): the game ends");
        menu_tap(XK_Up);
        QuitChosen = 1;
        menu_tap(XK_Return);
    } else if (r < 50) {
        logged("Return");
        QuitChosen = 1;  // after a stray Up this is a yes
        menu_tap(XK_Return);
    } else if (r < 80) {
        logged("Esc");
        menu_tap(XK_Escape);
    } else {
        random_menu_arrow();
    }
}

static void act_pause(void)
{
    int r = rnd(100);
    if (r < 32) {
        logged("Save (Down Return)");
        menu_tap(XK_Down);
        menu_tap(XK_Return);
    } else if (r < 55) {
        logged("Return (Continue, or what a stray arrow chose)");
        menu_tap(XK_Return);
    } else if (r < 68) {
        logged("Esc");
        menu_tap(XK_Escape);
    } else if (r < 82) {
        logged("Quit without saving (Down Down Return)");
        menu_tap(XK_Down);
        menu_tap(XK_Down);
        menu_tap(XK_Return);
    } else {
        random_menu_arrow();
    }
}

static void act_death(void)
{
    if (rnd(10) < 9) {
        logged("Return");
        menu_tap(XK_Return);
    } else {
        random_menu_arrow();
    }
}

static void act_item_screen(void)
{
    static const KeySym keys[12] = {XK_Up, XK_Down, XK_Left, XK_Right, XK_w, XK_a,
                                    XK_s, XK_d, XK_space, XK_Return, XK_Delete, XK_space};
    static const char* const names[12] = {"Up", "Down", "Left", "Right", "W", "A",
                                          "S", "D", "Space", "Return", "Delete", "Space"};
    int r = rnd(100);
    if (r < 82) {
        int k = rnd(12);
        logged("%s", names[k]);
        menu_tap(keys[k]);
    } else if (r < 88) {
        logged("mouse noise");
        pass(between(100, 400), between(-8, 8), between(-8, 8));
    } else if (r < 94) {
        logged("I");
        menu_tap(XK_i);
    } else {
        logged("Esc");
        menu_tap(XK_Escape);
    }
}

static void act_playing(void)
{
    PlayingActions++;
    int r = rnd(1000);
    if (PlayingActions <= SCREENSHOT_ACTIONS && rnd(3) == 0) {
        logged("F4");
        Screenshots++;
        tap(XK_F4, between(50, 90), 150);
        return;
    }
    if (r < 220) {  // walk, maybe running and jumping, turning a little
        static const KeySym walk[4] = {XK_w, XK_a, XK_s, XK_d};
        static const char* const names[4] = {"W", "A", "S", "D"};
        int first = rnd(4), second = rnd(6), run = rnd(3) == 0, jump = rnd(3) == 0;
        int hold = between(200, 2500), dx = between(-6, 6), dy = between(-2, 2);
        logged("walk %s%s%s%s %d ms, turning %d,%d", names[first], second < 4 && second != first ? names[second] : "",
               run ? " +Q" : "", jump ? " +Space" : "", hold, dx, dy);
        key(walk[first], 1);
        if (second < 4 && second != first) key(walk[second], 1);
        if (run) key(XK_q, 1);
        if (jump) key(XK_space, 1);
        pass(hold, dx, dy);
        release_all();
    } else if (r < 350) {  // look around
        int hold = between(150, 800), dx = between(-25, 25), dy = between(-15, 15);
        logged("look %d,%d for %d ms", dx, dy, hold);
        pass(hold, dx, dy);
    } else if (r < 530) {  // mine, often looking down first
        int hold = between(100, 3000), down = rnd(2);
        logged("mine %d ms%s", hold, down ? " looking down" : "");
        if (down) pass(300, 0, 40);
        button(1, 1);
        pass(hold, between(-1, 1), 0);
        release_all();
    } else if (r < 580) {  // place (or open a chest)
        int hold = between(100, 400);
        logged("right button %d ms", hold);
        button(3, 1);
        pass(hold, 0, 0);
        release_all();
    } else if (r < 610) {  // build: place, then use what was placed (a chest opens)
        // In the slot-4 world soak.sh writes, hot-bar cell 4 holds chests.
        int digit = rnd(2) ? 4 : between(1, 9), down = between(10, 60);
        int first = between(100, 300), second = between(100, 300);
        logged("build: %d, look down %d, right button twice (%d and %d ms)", digit, down, first, second);
        tap(XK_0 + (KeySym)digit, between(50, 150), 50);
        pass(200, 0, down / 10);
        button(3, 1);
        pass(first, 0, 0);
        release_all();
        pass(250, 0, 0);
        button(3, 1);
        pass(second, 0, 0);
        release_all();
    } else if (r < 630) {
        int hold = between(100, 600);
        logged("both buttons %d ms", hold);
        button(1, 1);
        button(3, 1);
        pass(hold, 0, 0);
        release_all();
    } else if (r < 700) {
        int digit = between(1, 9);
        logged("%d", digit);
        tap(XK_0 + (KeySym)digit, between(50, 150), 50);
    } else if (r < 730) {
        logged("E");
        tap(XK_e, between(60, 140), 150);
    } else if (r < 755) {
        logged("F3");
        tap(XK_F3, between(60, 140), 150);
    } else if (r < 775) {
        logged("F5");
        tap(XK_F5, between(60, 140), 150);
    } else if (r < 825) {
        logged("R");
        tap(XK_r, between(60, 140), 150);
    } else if (r < 895) {  // the recipe panel: a few moves and maybe a craft
        int moves = between(0, 4), down = rnd(2);
        int craft = rnd(2);
        logged("recipes: %s x%d%s", down ? "Down" : "Up", moves, craft ? ", Return" : "");
        for (int i = 0; i < moves; i++) menu_tap(down ? XK_Down : XK_Up);
        if (craft) menu_tap(XK_Return);
    } else if (r < 950) {
        logged("I");
        menu_tap(XK_i);
    } else {
        logged("Esc");
        menu_tap(XK_Escape);
    }
}

static void act(void)
{
    Actions++;
    QuitChosen = 0;
    switch (State) {
    case S_START: act_start_menu(); break;
    case S_SLOTS: act_world_slots(); break;
    case S_OPTIONS: act_options(); break;
    case S_QUIT: act_quit(); break;
    case S_PAUSE: act_pause(); break;
    case S_DEATH: act_death(); break;
    case S_INVENTORY:
    case S_CHEST: act_item_screen(); break;
    case S_PLAYING: act_playing(); break;
    default:
        Actions--;
        pass(200, 0, 0);
        return;
    }
    release_all();
}

// --- Whole run -----------------------------------------------------------------------

static void print_tail(const char* name, int lines)
{
    char path[4096], command[8300];
    snprintf(path, sizeof path, "%s/%s", LogDir, name);
    fprintf(stderr, "--- last %d lines of %s ---\n", lines, path);
    snprintf(command, sizeof command, "tail -n %d '%s' >&2", lines, path);
    if (system(command) != 0) fprintf(stderr, "(could not show %s)\n", path);
}

static void summary(int seconds, uint64_t seed)
{
    double elapsed = (now_ms() - StartMs) / 1000.0;
    printf("soak: seed %llu, %d s asked, %.0f s run, %ld actions, %ld restarts\n",
           (unsigned long long)seed, seconds, elapsed, Actions, Restarts);
    printf("soak: screens reached:");
    static const int order[] = {S_START, S_OPTIONS, S_QUIT, S_SLOTS, S_PLAYING, S_PAUSE,
                                S_INVENTORY, S_CHEST, S_DEATH};
    for (size_t i = 0; i < sizeof order / sizeof order[0]; i++)
        printf("%s %s %ld", i ? "," : "", state_name(order[i]), Reached[order[i]]);
    printf("\n");
    printf("soak: %ld new worlds (slowest %.1f s), %ld saves (slowest %.1f s), %ld loads (slowest %.1f s)",
           NewWorlds, SlowestNewWorld / 1000.0, Saves, SlowestSave / 1000.0, Loads, SlowestLoad / 1000.0);
    if (RefusedLoads) printf(", %ld loads refused", RefusedLoads);
    if (Abandoned) printf(", %ld abandoned by the close at the end", Abandoned);
    printf(", %ld screenshot presses\n", Screenshots);
    if (SlowestFrame >= 0)
        printf("soak: slowest frame outside long operations: %d ms (%s)\n", SlowestFrame,
               state_name(SlowestFrameState));
    printf("soak: logs in %s\n", LogDir);
    printf("soak: %s\n", Failure[0] ? "FAILED" : "passed");
    fflush(stdout);
}

static volatile sig_atomic_t Interrupted;
static void on_signal(int sig)
{
    (void)sig;
    Interrupted = 1;
}

// The game has ended by itself: a quit the driver chose is fine, anything
// else is a failure.
static void game_ended(void)
{
    char text[64];
    wait_game_end(EXIT_DRAIN_MS);
    describe_status(ExitStatus, text, sizeof text);
    if (!WIFEXITED(ExitStatus) || WEXITSTATUS(ExitStatus) != 0) fail("the game ended with %s", text);
    else if (!(QuitChosen && State == S_QUIT)) fail("the game ended by itself (status 0) on the %s screen", state_name(State));
    kill_game();
}

int main(int argc, char** argv)
{
    if (argc != 5) {
        fprintf(stderr, "usage: %s GAME_DIR SECONDS SEED LOG_DIR\n", argv[0]);
        return 2;
    }
    GameDir = argv[1];
    int seconds = atoi(argv[2]);
    uint64_t seed = strtoull(argv[3], NULL, 10);
    LogDir = argv[4];
    if (seconds <= 0) {
        fprintf(stderr, "soak: SECONDS must be positive\n");
        return 2;
    }
    Rng = seed;
    char path[4096];
    snprintf(path, sizeof path, "%s/actions.log", LogDir);
    ActionLog = fopen(path, "we");  // not inherited by the game
    snprintf(path, sizeof path, "%s/game-stderr.log", LogDir);
    StderrLog = fopen(path, "we");
    if (!ActionLog || !StderrLog) {
        fprintf(stderr, "soak: cannot write logs in %s\n", LogDir);
        return 2;
    }
    Dpy = XOpenDisplay(NULL);
    int event, error, major, minor;
    if (!Dpy || !XTestQueryExtension(Dpy, &event, &error, &major, &minor)) {
        fprintf(stderr, "soak: no X display with the XTest extension\n");
        return 2;
    }
    XSetErrorHandler(ignore_x_error);
    signal(SIGINT, on_signal);
    signal(SIGTERM, on_signal);
    signal(SIGPIPE, SIG_IGN);

    StartMs = now_ms();
    const int64_t deadline = StartMs + (int64_t)seconds * 1000;
    start_game();
    if (!wait_window()) {
        if (GameEnded) game_ended();
        else fail("no game window within %d s", WINDOW_WAIT_MS / 1000);
    }
    while (!Failure[0] && !Interrupted && now_ms() < deadline) {
        check_game();
        if (GameEnded) {
            game_ended();
            if (Failure[0]) break;
            Restarts++;
            start_game();
            if (!wait_window()) {
                if (GameEnded) game_ended();
                else fail("no game window within %d s after a restart", WINDOW_WAIT_MS / 1000);
            }
            continue;
        }
        if (now_ms() - LastHeard > SILENCE_MS) {
            fail("the game said nothing for %d s (hung?) on the %s screen", SILENCE_MS / 1000, state_name(State));
            break;
        }
        if (Busy || State == S_NONE || State == S_PROGRESS) {
            pass(200, 0, 0);  // a long operation takes no input
            continue;
        }
        act();
    }
    release_all();

    // The end: the window closed as a player would, and the game must end
    // cleanly (a sanitizer's leak report comes at this point).
    if (GamePid >= 0 && !GameEnded && !Failure[0] && !Interrupted) {
        logged("close the window");
        close_window();
        if (!wait_game_end(CLOSE_WAIT_MS)) {
            fail("the game did not end within %d s of its window being closed", CLOSE_WAIT_MS / 1000);
        } else {
            char text[64];
            describe_status(ExitStatus, text, sizeof text);
            if (!WIFEXITED(ExitStatus) || WEXITSTATUS(ExitStatus) != 0)
                fail("the game ended with %s after its window was closed", text);
        }
    } else if (GamePid >= 0 && Failure[0]) {
        // A sanitizer ends the game after its report: let it finish.
        wait_game_end(strncmp(Failure, "sanitizer", 9) == 0 ? EXIT_DRAIN_MS : 1000);
    }
    kill_game();
    if (Interrupted) fail("interrupted");
    if (Failure[0]) {
        print_tail("actions.log", 25);
        print_tail("game-stderr.log", 60);
    }
    summary(seconds, seed);
    fclose(ActionLog);
    fclose(StderrLog);
    XCloseDisplay(Dpy);
    return Failure[0] ? 1 : 0;
}
