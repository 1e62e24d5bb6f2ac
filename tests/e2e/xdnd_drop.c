/* Drops a file onto a window the way a file manager does: the source side
   of the X drag-and-drop protocol (XDND), offering the file as a
   text/uri-list with one file:// URI, dropped on the middle of the window.

   Usage: xdnd_drop WINDOW_ID PATH
   Exit status: 0 when the window took the drop and said it was done with
   it, 1 when it refused it, is no drop target or did not answer within
   10 seconds (each with a line on standard error saying which), 2 for bad
   arguments or no display.

   Build: gcc -o xdnd_drop xdnd_drop.c -lX11 (tests/e2e/lib.sh: drop_file). */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <limits.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

/* The newest protocol version this source speaks. */
#define XDND_VERSION 5
#define ANSWER_LIMIT_MS 10000

static Display* display;
static Window source, target;
static Atom XdndAware, XdndProxy, XdndSelection, XdndEnter, XdndPosition, XdndStatus, XdndLeave,
    XdndDrop, XdndFinished, XdndActionCopy, UriList, Targets;
static char* uriList;
static int uriListLength;

/* A window that has gone, or never was, is a drop that did not happen. */
static int OnXError(Display* d, XErrorEvent* error)
{
    char text[160];
    XGetErrorText(d, error->error_code, text, sizeof text);
    fprintf(stderr, "xdnd_drop: X error: %s\n", text);
    exit(1);
}

static long NowMs(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000L + t.tv_nsec / 1000000L;
}

/* The next event, or 0 once the deadline has passed. */
static int NextEvent(XEvent* event, long deadline)
{
    while (!XPending(display)) {
        long left = deadline - NowMs();
        if (left <= 0) return 0;
        struct pollfd fd = {ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, (int)left);
    }
    XNextEvent(display, event);
    return 1;
}

/* A file:// URI for an absolute path: every byte but the unreserved ones
   and '/' percent-encoded, as file managers write them. */
static char* FileUri(const char* path)
{
    static const char Hex[] = "0123456789ABCDEF";
    char* uri = malloc(strlen(path) * 3 + sizeof "file://\r\n");
    if (uri == NULL) return NULL;
    char* out = uri + sprintf(uri, "file://");
    for (const unsigned char* p = (const unsigned char*)path; *p != '\0'; p++) {
        if ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z') || (*p >= '0' && *p <= '9') ||
            strchr("-._~/", *p) != NULL) {
            *out++ = (char)*p;
        } else {
            *out++ = '%';
            *out++ = Hex[*p >> 4];
            *out++ = Hex[*p & 15];
        }
    }
    strcpy(out, "\r\n"); /* text/uri-list ends each line with CR LF */
    return uri;
}

static int ReadWindowAtom(Window window, Atom property, Atom type, unsigned long* value)
{
    Atom actualType;
    int format;
    unsigned long count, after;
    unsigned char* data = NULL;
    int found = XGetWindowProperty(display, window, property, 0, 1, False, type, &actualType, &format,
                                   &count, &after, &data) == Success &&
                actualType == type && format == 32 && count == 1;
    if (found) *value = *(unsigned long*)data; /* Xlib hands 32-bit items back as longs */
    if (data != NULL) XFree(data);
    return found;
}

static void Send(Window to, Atom type, long l1, long l2, long l3, long l4)
{
    XEvent event;
    memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = target;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long)source;
    event.xclient.data.l[1] = l1;
    event.xclient.data.l[2] = l2;
    event.xclient.data.l[3] = l3;
    event.xclient.data.l[4] = l4;
    XSendEvent(display, to, False, NoEventMask, &event);
    XFlush(display);
}

/* The target asks for the dropped data: the URI list, or the list of
   types it can have. */
static void AnswerRequest(const XSelectionRequestEvent* request)
{
    XEvent reply;
    memset(&reply, 0, sizeof reply);
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request->requestor;
    reply.xselection.selection = request->selection;
    reply.xselection.target = request->target;
    reply.xselection.time = request->time;
    Atom property = request->property != None ? request->property : request->target;
    reply.xselection.property = None;
    if (request->selection == XdndSelection && request->target == UriList) {
        XChangeProperty(display, request->requestor, property, UriList, 8, PropModeReplace,
                        (const unsigned char*)uriList, uriListLength);
        reply.xselection.property = property;
    } else if (request->selection == XdndSelection && request->target == Targets) {
        Atom offered[2] = {Targets, UriList};
        XChangeProperty(display, request->requestor, property, XA_ATOM, 32, PropModeReplace,
                        (const unsigned char*)offered, 2);
        reply.xselection.property = property;
    }
    XSendEvent(display, request->requestor, False, NoEventMask, &reply);
    XFlush(display);
}

/* A server timestamp, from a property change on our own window: the
   selection is owned, and the drop dated, by it. */
static Time ServerTime(void)
{
    XChangeProperty(display, source, XdndSelection, XA_STRING, 8, PropModeAppend, (const unsigned char*)"", 0);
    XFlush(display);
    long deadline = NowMs() + ANSWER_LIMIT_MS;
    XEvent event;
    while (NextEvent(&event, deadline))
        if (event.type == PropertyNotify && event.xproperty.window == source) return event.xproperty.time;
    return CurrentTime;
}

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: xdnd_drop WINDOW_ID PATH\n");
        return 2;
    }
    char* end = NULL;
    target = (Window)strtoul(argv[1], &end, 0);
    if (end == argv[1] || *end != '\0' || target == None) {
        fprintf(stderr, "xdnd_drop: '%s' is not a window id\n", argv[1]);
        return 2;
    }
    char path[PATH_MAX];
    if (realpath(argv[2], path) == NULL) {
        /* A path that does not exist is dropped as given: a drop of a file
           that went away is a case worth trying too. */
        if (argv[2][0] != '/' || strlen(argv[2]) >= sizeof path) {
            fprintf(stderr, "xdnd_drop: %s: no such file (give an absolute path)\n", argv[2]);
            return 2;
        }
        strcpy(path, argv[2]);
    }
    uriList = FileUri(path);
    if (uriList == NULL) return 2;
    uriListLength = (int)strlen(uriList);
    display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "xdnd_drop: no display\n");
        return 2;
    }
    XSetErrorHandler(OnXError);
    XdndAware = XInternAtom(display, "XdndAware", False);
    XdndProxy = XInternAtom(display, "XdndProxy", False);
    XdndSelection = XInternAtom(display, "XdndSelection", False);
    XdndEnter = XInternAtom(display, "XdndEnter", False);
    XdndPosition = XInternAtom(display, "XdndPosition", False);
    XdndStatus = XInternAtom(display, "XdndStatus", False);
    XdndLeave = XInternAtom(display, "XdndLeave", False);
    XdndDrop = XInternAtom(display, "XdndDrop", False);
    XdndFinished = XInternAtom(display, "XdndFinished", False);
    XdndActionCopy = XInternAtom(display, "XdndActionCopy", False);
    UriList = XInternAtom(display, "text/uri-list", False);
    Targets = XInternAtom(display, "TARGETS", False);

    unsigned long version = 0;
    if (!ReadWindowAtom(target, XdndAware, XA_ATOM, &version)) {
        fprintf(stderr, "xdnd_drop: window 0x%lx takes no drops (no XdndAware)\n", (unsigned long)target);
        return 1;
    }
    if (version > XDND_VERSION) version = XDND_VERSION;
    /* The messages go to the proxy, if the window names one; they still
       name the window itself. */
    unsigned long proxy = 0;
    Window to = ReadWindowAtom(target, XdndProxy, XA_WINDOW, &proxy) ? (Window)proxy : target;

    /* The drop lands on the middle of the window, given in root coordinates. */
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, target, &attributes)) return 1;
    int rootX = 0, rootY = 0;
    Window child;
    XTranslateCoordinates(display, target, attributes.root, attributes.width / 2, attributes.height / 2,
                          &rootX, &rootY, &child);

    XSetWindowAttributes wanted;
    wanted.event_mask = PropertyChangeMask;
    source = XCreateWindow(display, attributes.root, -10, -10, 1, 1, 0, CopyFromParent, InputOnly,
                           CopyFromParent, CWEventMask, &wanted);
    Time time = ServerTime();
    XSetSelectionOwner(display, XdndSelection, source, time);
    if (XGetSelectionOwner(display, XdndSelection) != source) {
        fprintf(stderr, "xdnd_drop: could not own the drag's selection\n");
        return 1;
    }

    /* One type, in the message itself: no XdndTypeList needed. */
    Send(to, XdndEnter, (long)(version << 24), (long)UriList, None, None);
    Send(to, XdndPosition, 0, (long)(((unsigned long)rootX << 16) | ((unsigned long)rootY & 0xFFFF)), (long)time,
         (long)XdndActionCopy);

    long deadline = NowMs() + ANSWER_LIMIT_MS;
    int dropped = 0;
    XEvent event;
    while (NextEvent(&event, deadline)) {
        if (event.type == SelectionRequest) {
            AnswerRequest(&event.xselectionrequest);
        } else if (event.type == ClientMessage && event.xclient.message_type == XdndStatus && !dropped) {
            if ((event.xclient.data.l[1] & 1) == 0) {
                Send(to, XdndLeave, 0, 0, 0, 0);
                fprintf(stderr, "xdnd_drop: the window refused a text/uri-list\n");
                return 1;
            }
            Send(to, XdndDrop, 0, (long)time, 0, 0);
            dropped = 1;
        } else if (event.type == ClientMessage && event.xclient.message_type == XdndFinished) {
            /* Before version 5 a finish says nothing of success: it was
               asked for the data, which is as much as can be known. */
            if (version >= 5 && (event.xclient.data.l[1] & 1) == 0) {
                fprintf(stderr, "xdnd_drop: the window finished without taking the drop\n");
                return 1;
            }
            XCloseDisplay(display);
            free(uriList);
            return 0;
        }
    }
    if (!dropped) Send(to, XdndLeave, 0, 0, 0, 0);
    fprintf(stderr, "xdnd_drop: no %s from window 0x%lx within %d s\n", dropped ? "XdndFinished" : "XdndStatus",
            (unsigned long)target, ANSWER_LIMIT_MS / 1000);
    return 1;
}
