/* Reads pixels of the X root window, for the end-to-end tests and the benchmark.
 *   trayprobe pixels X Y W H            prints "dark=N red=N blue=N" for that area
 *   trayprobe start X Y W H MS CMD...   starts CMD, waits until the area changes, prints the
 *                                        milliseconds from start to change (or "timeout") and the
 *                                        process id of CMD, which it leaves running
 *   trayprobe teal X Y W H              prints "N X Y W H": how many pixels of the area are the calendar's
 *                                        teal (selected day) and their bounding box
 *   trayprobe dblclick PX PY X Y W H N MS
 *                                        double-clicks at (PX, PY), waits until N pixels of the area are
 *                                        teal, prints the milliseconds from the second press to then
 *                                        (or "timeout")
 *   trayprobe click PX PY X Y W H N MS  clicks at (PX, PY), waits until N pixels of the area are dark,
 *                                        prints the milliseconds from the button's release (or "timeout")
 */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

static void counts(Display* d, int x, int y, int w, int h, int* dark, int* red, int* blue,
                   unsigned long* sum) {
    XImage* img = XGetImage(d, DefaultRootWindow(d), x, y, (unsigned)w, (unsigned)h, AllPlanes, ZPixmap);
    *dark = *red = *blue = 0;
    *sum = 0;
    if (!img) return;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            unsigned long p = XGetPixel(img, i, j);
            int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            if (r < 64 && g < 64 && b < 64) ++*dark;
            if (r > 192 && g < 64 && b < 64) ++*red;
            if (b > 192 && r < 64 && g < 64) ++*blue;
            *sum = *sum * 31 + p;
        }
    XDestroyImage(img);
}

/* The selected day's fill, Rgb(0, 128, 128); a little slack for the X server's depth. */
static int is_teal(unsigned long p) {
    int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
    return r < 16 && g > 112 && g < 144 && b > 112 && b < 144;
}

static int teal(Display* d, int x, int y, int w, int h, int box[4]) {
    XImage* img = XGetImage(d, DefaultRootWindow(d), x, y, (unsigned)w, (unsigned)h, AllPlanes, ZPixmap);
    int n = 0, x0 = w, y0 = h, x1 = -1, y1 = -1;
    if (!img) return -1;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (is_teal(XGetPixel(img, i, j))) {
                ++n;
                if (i < x0) x0 = i;
                if (j < y0) y0 = j;
                if (i > x1) x1 = i;
                if (j > y1) y1 = j;
            }
    XDestroyImage(img);
    if (box) {
        box[0] = n ? x + x0 : 0;
        box[1] = n ? y + y0 : 0;
        box[2] = n ? x1 - x0 + 1 : 0;
        box[3] = n ? y1 - y0 + 1 : 0;
    }
    return n;
}

/* XTest through dlopen: the library comes with xdotool, its headers need not be installed. */
typedef int (*FakeButton)(Display*, unsigned, int, unsigned long);
typedef int (*FakeMotion)(Display*, int, int, int, unsigned long);

int main(int argc, char** argv) {
    if (argc < 6) return 2;
    Display* d = XOpenDisplay(NULL);
    if (!d) return 3;
    int x = atoi(argv[2]), y = atoi(argv[3]), w = atoi(argv[4]), h = atoi(argv[5]);
    int dark, red, blue;
    unsigned long sum;
    if (strcmp(argv[1], "pixels") == 0) {
        counts(d, x, y, w, h, &dark, &red, &blue, &sum);
        printf("dark=%d red=%d blue=%d\n", dark, red, blue);
        return 0;
    }
    if (strcmp(argv[1], "start") == 0 && argc >= 8) {
        double limit = atof(argv[6]);
        unsigned long before;
        counts(d, x, y, w, h, &dark, &red, &blue, &before);
        double t0 = now_ms();
        pid_t pid = fork();
        if (pid == 0) {
            /* The caller reads our output to its end: the program must not hold that pipe. */
            freopen("/dev/null", "w", stdout);
            freopen("/dev/null", "w", stderr);
            execvp(argv[7], argv + 7);
            _exit(127);
        }
        while (now_ms() - t0 < limit) {
            counts(d, x, y, w, h, &dark, &red, &blue, &sum);
            if (sum != before) {
                printf("%.0f %d\n", now_ms() - t0, (int)pid);
                return 0;
            }
            usleep(2000);
        }
        printf("timeout %d\n", (int)pid);
        return 1;
    }
    if (strcmp(argv[1], "teal") == 0) {
        int box[4];
        int n = teal(d, x, y, w, h, box);
        printf("%d %d %d %d %d\n", n, box[0], box[1], box[2], box[3]);
        return n > 0 ? 0 : 1;
    }
    if ((strcmp(argv[1], "dblclick") == 0 || strcmp(argv[1], "click") == 0) && argc >= 10) {
        /* Here the first two numbers are the point to click, the area follows. */
        const int twice = strcmp(argv[1], "dblclick") == 0;
        int px = x, py = y;
        x = atoi(argv[4]), y = atoi(argv[5]), w = atoi(argv[6]), h = atoi(argv[7]);
        int want = atoi(argv[8]);
        double limit = atof(argv[9]);
        void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
        FakeButton button = xtst ? (FakeButton)dlsym(xtst, "XTestFakeButtonEvent") : NULL;
        FakeMotion motion = xtst ? (FakeMotion)dlsym(xtst, "XTestFakeMotionEvent") : NULL;
        if (!button || !motion) {
            fprintf(stderr, "libXtst.so.6 not found\n");
            return 4;
        }
        motion(d, -1, px, py, 0);
        XSync(d, False);
        usleep(100000);
        if (twice) {
            /* As a hand does it (and as xdotool click --repeat 2 --delay 80 does). */
            button(d, 1, True, 0);
            button(d, 1, False, 0);
            XSync(d, False);
            usleep(80000);
        }
        button(d, 1, True, 0);
        XSync(d, False);
        double t0 = now_ms();
        button(d, 1, False, 0);
        XSync(d, False);
        /* dblclick waits for the calendar's teal, click for dark pixels (text). */
        while (now_ms() - t0 < limit) {
            if (twice) {
                if (teal(d, x, y, w, h, NULL) >= want) break;
            } else {
                counts(d, x, y, w, h, &dark, &red, &blue, &sum);
                if (dark >= want) break;
            }
            usleep(500);
        }
        if (now_ms() - t0 >= limit) {
            printf("timeout\n");
            return 1;
        }
        printf("%.1f\n", now_ms() - t0);
        return 0;
    }
    return 2;
}
