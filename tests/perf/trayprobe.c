/* Reads pixels of the X root window, for the end-to-end tests and the benchmark.
 *   trayprobe pixels X Y W H            prints "dark=N red=N blue=N" for that area
 *   trayprobe start X Y W H MS CMD...   starts CMD, waits until the area changes, prints the
 *                                        milliseconds from start to change (or "timeout"), leaves CMD running
 */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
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

static void counts(Display* d, int x, int y, int w, int h, int* dark, int* red, int* blue, unsigned long* sum) {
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
                printf("%.0f\n", now_ms() - t0);
                return 0;
            }
            usleep(2000);
        }
        printf("timeout\n");
        return 1;
    }
    return 2;
}
