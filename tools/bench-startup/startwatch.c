// Starts a program and times its start-up from X events, for tools/bench-startup.sh.
//
//   startwatch [-s SETTLE_MS] [-t TIMEOUT_MS] [-v] PROGRAM [ARGUMENT...]
//
// Connects to $DISPLAY, asks for the root window's SubstructureNotify events, reads the clock
// and forks the program. The display must have no window manager, so that every top-level
// window is a child of the root window. Measured, in milliseconds:
//   mapped       from just before fork() to the MapNotify of the first top-level window whose
//                _NET_WM_PID is the program's
//   first paint  from just before fork() to the first DamageNotify on that window after it was
//                mapped: the first time its pixels were changed by the program (Qt's first flush
//                of the window's backing store). A DAMAGE object is made on each new top-level
//                window as soon as its CreateNotify arrives, before it can be mapped or drawn.
//   paint CPU    the time the program's threads had run on a CPU when the first paint was seen
//                (the sum of /proc/PID/task/*/schedstat of the threads alive then): unlike the
//                two above, it hardly grows when other work holds the CPUs. It is read when the
//                event is taken, so it can hold a little of what the program does right after
//                its first flush
// It then lets the program run SETTLE_MS more (default 500), reads its peak resident set size
// (VmHWM of /proc/PID/status), ends it with SIGTERM and waits for it.
//
// Prints one line: MAPPED_MS PAINT_MS PAINT_CPU_MS PEAK_RSS_KB CPU_MS WINDOWS TITLE
//   CPU_MS   user and system time of the whole run, settle time included
//   WINDOWS  how many top-level windows of the program were mapped during the run
//   TITLE    the title of the window that was timed
// The watcher raises its own priority where it may (nice -5), so that it takes each event as soon
// as it arrives on a busy machine; the program starts at the priority the watcher was given.
// With -v it also prints every event it acts on to standard error. It exits with 1 when the
// program ends or the timeout (default 30 s) passes before both moments were seen.
#define _GNU_SOURCE
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Windows vanish between their CreateNotify and the requests made about them; those errors are
// expected and ignored.
static int ignore_error(Display* display, XErrorEvent* error) {
    (void)display;
    (void)error;
    return 0;
}

static long window_pid(Display* display, Window window, Atom net_wm_pid) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = NULL;
    long pid = -1;
    if (XGetWindowProperty(display, window, net_wm_pid, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        data && format == 32 && count == 1)
        pid = (long)*(unsigned long*)data;
    if (data)
        XFree(data);
    return pid;
}

static void window_title(Display* display, Window window, Atom net_wm_name, Atom utf8, char* title,
                         size_t size) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = NULL;
    title[0] = '\0';
    if (XGetWindowProperty(display, window, net_wm_name, 0, 256, False, utf8, &type, &format,
                           &count, &after, &data) == Success &&
        data && format == 8) {
        snprintf(title, size, "%.*s", (int)count, (const char*)data);
    } else {
        char* name = NULL;
        if (XFetchName(display, window, &name) && name) {
            snprintf(title, size, "%s", name);
            XFree(name);
        }
    }
    if (data)
        XFree(data);
}

static long peak_rss_kb(pid_t pid) {
    char path[64], line[256];
    long kb = -1;
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE* status = fopen(path, "r");
    if (!status)
        return -1;
    while (fgets(line, sizeof line, status))
        if (sscanf(line, "VmHWM: %ld kB", &kb) == 1)
            break;
    fclose(status);
    return kb;
}

// The time in milliseconds that the threads of the process have run on a CPU so far.
static double cpu_ms(pid_t pid) {
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/task", (int)pid);
    DIR* tasks = opendir(path);
    if (!tasks)
        return -1;
    double ns = 0;
    const struct dirent* task;
    while ((task = readdir(tasks))) {
        if (task->d_name[0] == '.')
            continue;
        char file[sizeof path + sizeof task->d_name + sizeof "/schedstat"];
        snprintf(file, sizeof file, "%s/%s/schedstat", path, task->d_name);
        FILE* stat = fopen(file, "r");
        unsigned long long run;
        if (stat && fscanf(stat, "%llu", &run) == 1)
            ns += (double)run;
        if (stat)
            fclose(stat);
    }
    closedir(tasks);
    return ns / 1e6;
}

int main(int argc, char* argv[]) {
    long settle = 500, timeout = 30000;
    int verbose = 0, option;
    while ((option = getopt(argc, argv, "+s:t:v")) != -1) {
        switch (option) {
        case 's':
            settle = atol(optarg);
            break;
        case 't':
            timeout = atol(optarg);
            break;
        case 'v':
            verbose = 1;
            break;
        default:
            return 2;
        }
    }
    if (optind >= argc) {
        fprintf(stderr, "usage: startwatch [-s SETTLE_MS] [-t TIMEOUT_MS] [-v] PROGRAM [ARG...]\n");
        return 2;
    }

    // A display server held up by a busy machine can refuse a connection now and then; this is
    // before anything is timed, so waiting a little and trying again costs no accuracy.
    Display* display = XOpenDisplay(NULL);
    for (int attempt = 0; !display && attempt < 50; ++attempt) {
        poll(NULL, 0, 100);
        display = XOpenDisplay(NULL);
    }
    if (!display) {
        fprintf(stderr, "startwatch: cannot open display\n");
        return 2;
    }
    int damage_event, damage_error;
    if (!XDamageQueryExtension(display, &damage_event, &damage_error)) {
        fprintf(stderr, "startwatch: the display has no DAMAGE extension\n");
        return 2;
    }
    XSetErrorHandler(ignore_error);
    const Atom net_wm_pid = XInternAtom(display, "_NET_WM_PID", False);
    const Atom net_wm_name = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);
    const int x_fd = ConnectionNumber(display);
    fcntl(x_fd, F_SETFD, FD_CLOEXEC);

    errno = 0;
    const int priority = getpriority(PRIO_PROCESS, 0);
    if (errno == 0)
        setpriority(PRIO_PROCESS, 0, priority - 5);

    const double start = now_ms();
    const pid_t pid = fork();
    if (pid < 0) {
        perror("startwatch: fork");
        return 2;
    }
    if (pid == 0) {
        setpriority(PRIO_PROCESS, 0, priority);
        execvp(argv[optind], argv + optind);
        perror("startwatch: exec");
        _exit(127);
    }
    const int pid_fd = (int)syscall(SYS_pidfd_open, pid, 0);
    if (verbose)
        fprintf(stderr, "%8.1f fork (CLOCK_MONOTONIC %.1f ms)\n", 0.0, start);

    Window timed = None;
    double mapped = -1, painted = -1, paint_cpu = -1, settled_at = -1;
    int windows = 0, ended = 0;
    char title[256] = "";
    while (!ended) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            const double t = now_ms() - start;
            if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
                XDamageCreate(display, event.xcreatewindow.window, XDamageReportRawRectangles);
                if (verbose)
                    fprintf(stderr, "%8.1f create 0x%lx %dx%d\n", t, event.xcreatewindow.window,
                            event.xcreatewindow.width, event.xcreatewindow.height);
            } else if (event.type == MapNotify && event.xmap.event == root &&
                       !event.xmap.override_redirect &&
                       window_pid(display, event.xmap.window, net_wm_pid) == pid) {
                ++windows;
                if (timed == None) {
                    timed = event.xmap.window;
                    mapped = t;
                    window_title(display, timed, net_wm_name, utf8, title, sizeof title);
                }
                if (verbose)
                    fprintf(stderr, "%8.1f map 0x%lx\n", t, event.xmap.window);
            } else if (event.type == damage_event + XDamageNotify) {
                const XDamageNotifyEvent* damage = (const XDamageNotifyEvent*)&event;
                if (damage->drawable == timed && painted < 0) {
                    painted = t;
                    paint_cpu = cpu_ms(pid);
                }
                if (verbose)
                    fprintf(stderr, "%8.1f damage 0x%lx %dx%d+%d+%d\n", t, damage->drawable,
                            damage->area.width, damage->area.height, damage->area.x,
                            damage->area.y);
            }
        }
        if (painted >= 0 && settled_at < 0)
            settled_at = now_ms() + settle;

        const double t = now_ms();
        int wait;
        if (settled_at >= 0) {
            if (t >= settled_at)
                break;
            wait = (int)(settled_at - t) + 1;
        } else {
            if (t - start >= timeout) {
                fprintf(stderr, "startwatch: no paint of a mapped window within %ld ms\n", timeout);
                break;
            }
            wait = (int)(start + timeout - t) + 1;
        }
        struct pollfd fds[2] = {{.fd = x_fd, .events = POLLIN}, {.fd = pid_fd, .events = POLLIN}};
        if (poll(fds, pid_fd >= 0 ? 2 : 1, wait) < 0 && errno != EINTR) {
            perror("startwatch: poll");
            break;
        }
        if (pid_fd >= 0 && (fds[1].revents & POLLIN)) {
            fprintf(stderr, "startwatch: %s ended before its window was timed\n", argv[optind]);
            ended = 1;
        }
    }

    const long rss = peak_rss_kb(pid);
    if (!ended)
        kill(pid, SIGTERM);
    int status;
    struct rusage usage;
    if (pid_fd >= 0) {
        struct pollfd end = {.fd = pid_fd, .events = POLLIN};
        poll(&end, 1, 5000);
    }
    if (wait4(pid, &status, WNOHANG, &usage) == 0) {
        kill(pid, SIGKILL);
        wait4(pid, &status, 0, &usage);
    }
    if (mapped < 0 || painted < 0)
        return 1;
    const double cpu = usage.ru_utime.tv_sec * 1e3 + usage.ru_utime.tv_usec / 1e3 +
                       usage.ru_stime.tv_sec * 1e3 + usage.ru_stime.tv_usec / 1e3;
    printf("%.1f %.1f %.1f %ld %.0f %d %s\n", mapped, painted, paint_cpu, rss, cpu, windows, title);
    XCloseDisplay(display);
    return 0;
}
