// mapwait SETTLE_MS PROGRAM [ARG...]
// Runs PROGRAM on $DISPLAY and prints one line "map_ms=T paint_ms=D pid=P rss_kb=R": T is the
// time in ms from just before the exec to the first MapNotify of a top-level window (a child of
// the root, not override-redirect, whose _NET_WM_PID, if set, is PROGRAM or a descendant of it);
// D the time to the first drawing into that window once it is mapped (an XDamage event: the
// program's first paint reaching the window); P is that window's process
// (PROGRAM when unset) and R its VmRSS, read SETTLE_MS ms after the paint. Then PROGRAM gets
// SIGTERM (SIGKILL after 5 s) and is reaped. Meant for a display with no window manager, one
// program at a time. Exit 0 on success, 1 on any failure.
#define _GNU_SOURCE
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static const int kMapTimeoutMs = 30000;  // from the exec to the first paint
static const int kExitTimeoutMs = 5000;

static double NowMs(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static void SleepMs(int ms) {
    struct timespec t = {ms / 1000, (long)(ms % 1000) * 1000000L};
    while (nanosleep(&t, &t) != 0 && errno == EINTR) {
    }
}

// _NET_WM_PID of the window, or 0 when it has none.
static long WindowPid(Display* dpy, Window w) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = NULL;
    long pid = 0;
    Atom prop = XInternAtom(dpy, "_NET_WM_PID", False);
    if (XGetWindowProperty(dpy, w, prop, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data && format == 32 && count == 1)
        pid = *(long*)data;
    if (data) XFree(data);
    return pid;
}

// Whether process p is ancestor or one of its descendants.
static int InTree(pid_t p, pid_t ancestor) {
    for (int depth = 0; p > 1 && depth < 64; ++depth) {
        if (p == ancestor) return 1;
        char path[64];
        snprintf(path, sizeof path, "/proc/%d/stat", (int)p);
        FILE* f = fopen(path, "r");
        if (!f) return 0;
        char line[512];
        const char* end = fgets(line, sizeof line, f) ? strrchr(line, ')') : NULL;
        fclose(f);
        int parent = 0;
        if (!end || sscanf(end + 1, " %*c %d", &parent) != 1) return 0;
        p = parent;
    }
    return 0;
}

// VmRSS of the process in kB, or -1.
static long RssKb(pid_t pid) {
    char path[64], line[256];
    long kb = -1;
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE* f = fopen(path, "r");
    if (!f) return -1;
    while (fgets(line, sizeof line, f))
        if (sscanf(line, "VmRSS: %ld", &kb) == 1) break;
    fclose(f);
    return kb;
}

// Sends SIGTERM, then SIGKILL after kExitTimeoutMs, and reaps the child.
static void Stop(pid_t pid) {
    int status;
    kill(pid, SIGTERM);
    for (int waited = 0; waited < kExitTimeoutMs; waited += 10) {
        if (waitpid(pid, &status, WNOHANG) == pid) return;
        SleepMs(10);
    }
    fprintf(stderr, "mapwait: pid %d ignored SIGTERM, killing\n", (int)pid);
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
}

// A window may be gone by the time its damage is asked for (a program's short-lived helper
// window): such errors of the DAMAGE requests are ignored, any other ends the run.
static int damageOpcode = -1;
static int IgnoreGoneWindows(Display* dpy, XErrorEvent* e) {
    if (e->request_code == damageOpcode &&
        (e->error_code == BadDrawable || e->error_code == BadWindow))
        return 0;
    char text[256];
    XGetErrorText(dpy, e->error_code, text, sizeof text);
    fprintf(stderr, "mapwait: X error: %s (request %d)\n", text, e->request_code);
    exit(1);
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: mapwait SETTLE_MS PROGRAM [ARG...]\n");
        return 1;
    }
    const int settleMs = atoi(argv[1]);
    Display* dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "mapwait: cannot open display %s\n", XDisplayName(NULL));
        return 1;
    }
    const int xfd = ConnectionNumber(dpy);
    fcntl(xfd, F_SETFD, FD_CLOEXEC);
    const Window root = DefaultRootWindow(dpy);
    int damageEvent, damageError;
    if (!XDamageQueryExtension(dpy, &damageEvent, &damageError)) {
        fprintf(stderr, "mapwait: the display has no DAMAGE extension\n");
        return 1;
    }
    int firstEvent, firstError;
    XQueryExtension(dpy, "DAMAGE", &damageOpcode, &firstEvent, &firstError);
    XSetErrorHandler(IgnoreGoneWindows);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, False);

    // A close-on-exec pipe: it reads EOF once the exec succeeded, an errno if it failed.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return 1;
    const double start = NowMs();
    const pid_t pid = fork();
    if (pid < 0) return 1;
    if (pid == 0) {
        execvp(argv[2], argv + 2);
        int error = errno;
        (void)!write(report[1], &error, sizeof error);
        _exit(127);
    }
    close(report[1]);
    int error = 0;
    if (read(report[0], &error, sizeof error) == sizeof error) {
        fprintf(stderr, "mapwait: cannot run %s: %s\n", argv[2], strerror(error));
        waitpid(pid, NULL, 0);
        return 1;
    }
    close(report[0]);

    // Each top-level window is watched for drawing from its creation on, before it can be
    // mapped, so that no paint goes unseen; only the drawing after the chosen window's map counts.
    double mapped = -1, painted = -1;
    Window shownWindow = None;
    pid_t shown = pid;
    while (painted < 0) {
        while (XPending(dpy)) {
            XEvent e;
            XNextEvent(dpy, &e);
            if (e.type == CreateNotify && e.xcreatewindow.parent == root &&
                !e.xcreatewindow.override_redirect) {
                XDamageCreate(dpy, e.xcreatewindow.window, XDamageReportNonEmpty);
                continue;
            }
            if (e.type == damageEvent + XDamageNotify) {
                const XDamageNotifyEvent* d = (const XDamageNotifyEvent*)&e;
                if (mapped >= 0 && d->drawable == shownWindow) {
                    painted = NowMs() - start;
                    break;
                }
                // Drawing before the map, or into another window: looked at no further.
                XDamageSubtract(dpy, d->damage, None, None);
                continue;
            }
            if (mapped >= 0 || e.type != MapNotify || e.xmap.event != root ||
                e.xmap.override_redirect)
                continue;
            const long owner = WindowPid(dpy, e.xmap.window);
            if (owner == 0 || InTree((pid_t)owner, pid)) {
                mapped = NowMs() - start;
                shown = owner ? (pid_t)owner : pid;
                shownWindow = e.xmap.window;
            }
        }
        if (painted >= 0) break;
        int status;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            fprintf(stderr, "mapwait: %s ended before %s\n", argv[2],
                    mapped < 0 ? "showing a window" : "painting its window");
            return 1;
        }
        if (NowMs() - start > kMapTimeoutMs) {
            fprintf(stderr, "mapwait: no %s from %s within %d ms\n",
                    mapped < 0 ? "window" : "paint", argv[2], kMapTimeoutMs);
            Stop(pid);
            return 1;
        }
        struct pollfd p = {xfd, POLLIN, 0};
        poll(&p, 1, 20);
    }

    SleepMs(settleMs);
    const long rss = RssKb(shown);
    Stop(pid);
    XCloseDisplay(dpy);
    if (rss < 0) {
        fprintf(stderr, "mapwait: cannot read VmRSS of pid %d\n", (int)shown);
        return 1;
    }
    printf("map_ms=%.1f paint_ms=%.1f pid=%d rss_kb=%ld\n", mapped, painted, (int)shown, rss);
    return 0;
}
