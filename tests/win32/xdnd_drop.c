/* A drag source on the X server that drops files where a person would let go of them: the
 * pointer moves to the point, the window under it is offered text/uri-list over the XDND
 * protocol, and the names are handed over when it asks. The outcome goes to STATUS as one
 * number (a program under wine that starts this one cannot read its exit status): 0 dropped and
 * finished, 2 refused by the target, 3 no XDND target under the point, 4 no answer in time,
 * 1 no display.
 *   xdnd_drop STATUS X Y URI...     (root coordinates; URI file:// with %-escapes)
 * The names come as URIs, in ASCII: a program under wine hands its command line to a host
 * program in the host's code page, which need not hold every name.
 */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>
#include <time.h>

static Display* g_display;
static Window g_source;
static Atom g_aware, g_enter, g_position, g_status, g_drop, g_finished, g_leave, g_selection,
    g_copy, g_uriList;

/* The XDND version the window supports, or 0 when it takes no drops. */
static long AwareVersion(Window w) {
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = NULL;
  long version = 0;
  if (XGetWindowProperty(g_display, w, g_aware, 0, 1, False, AnyPropertyType, &type, &format,
                         &count, &after, &data) == Success &&
      data && count == 1 && format == 32)
    version = (long)*(unsigned long*)data;
  if (data) XFree(data);
  return version;
}

/* The innermost window under the point that declares itself a drop target. */
static Window TargetAt(int x, int y, long* version) {
  Window root = DefaultRootWindow(g_display), parent = root, child, found = None;
  int cx, cy;
  *version = 0;
  while (XTranslateCoordinates(g_display, root, parent, x, y, &cx, &cy, &child) && child) {
    long v = AwareVersion(child);
    if (v) found = child, *version = v;
    parent = child;
  }
  return found;
}

static void SendToTarget(Window target, Atom type, long l1, long l2, long l3, long l4) {
  XEvent e;
  memset(&e, 0, sizeof e);
  e.xclient.type = ClientMessage;
  e.xclient.display = g_display;
  e.xclient.window = target;
  e.xclient.message_type = type;
  e.xclient.format = 32;
  e.xclient.data.l[0] = (long)g_source;
  e.xclient.data.l[1] = l1;
  e.xclient.data.l[2] = l2;
  e.xclient.data.l[3] = l3;
  e.xclient.data.l[4] = l4;
  XSendEvent(g_display, target, False, NoEventMask, &e);
  XFlush(g_display);
}

/* Answers the target's request for the names. */
static void HandOver(const XSelectionRequestEvent* request, const char* uris) {
  XEvent reply;
  memset(&reply, 0, sizeof reply);
  reply.xselection.type = SelectionNotify;
  reply.xselection.requestor = request->requestor;
  reply.xselection.selection = request->selection;
  reply.xselection.target = request->target;
  reply.xselection.time = request->time;
  reply.xselection.property = None;
  if (request->target == g_uriList || request->target == XA_STRING) {
    Atom property = request->property != None ? request->property : request->target;
    XChangeProperty(g_display, request->requestor, property, request->target, 8, PropModeReplace,
                    (const unsigned char*)uris, (int)strlen(uris));
    reply.xselection.property = property;
  }
  XSendEvent(g_display, request->requestor, False, NoEventMask, &reply);
  XFlush(g_display);
}

/* Waits up to `seconds` for a client message of `type`; answers selection requests meanwhile. */
static int WaitFor(Atom type, const char* uris, double seconds, XEvent* out) {
  struct timespec start, now;
  clock_gettime(CLOCK_MONOTONIC, &start);
  int fd = ConnectionNumber(g_display);
  for (;;) {
    while (XPending(g_display)) {
      XEvent e;
      XNextEvent(g_display, &e);
      if (e.type == SelectionRequest) HandOver(&e.xselectionrequest, uris);
      if (e.type == ClientMessage && e.xclient.message_type == type) {
        *out = e;
        return 1;
      }
    }
    clock_gettime(CLOCK_MONOTONIC, &now);
    double left = seconds - (now.tv_sec - start.tv_sec) - (now.tv_nsec - start.tv_nsec) / 1e9;
    if (left <= 0) return 0;
    fd_set read;
    FD_ZERO(&read);
    FD_SET(fd, &read);
    struct timeval wait = {0, 50000};
    select(fd + 1, &read, NULL, NULL, &wait);
  }
}

static int Drop(int x, int y, const char* uris);

int main(int argc, char** argv) {
  if (argc < 5) {
    fprintf(stderr, "usage: xdnd_drop STATUS X Y URI...\n");
    return 1;
  }
  static char uris[65536];
  for (int i = 4; i < argc; ++i) {
    const size_t n = strlen(uris);
    snprintf(uris + n, sizeof uris - n, "%s\r\n", argv[i]);
  }
  const int status = Drop(atoi(argv[2]), atoi(argv[3]), uris);
  /* Written whole under another name first: the reader never sees half a number. */
  char part[4096];
  snprintf(part, sizeof part, "%s.part", argv[1]);
  FILE* out = fopen(part, "w");
  if (!out) return 1;
  fprintf(out, "%d\n", status);
  fclose(out);
  rename(part, argv[1]);
  return status;
}

static int Drop(int x, int y, const char* uris) {
  g_display = XOpenDisplay(NULL);
  if (!g_display) return 1;
  g_aware = XInternAtom(g_display, "XdndAware", False);
  g_enter = XInternAtom(g_display, "XdndEnter", False);
  g_position = XInternAtom(g_display, "XdndPosition", False);
  g_status = XInternAtom(g_display, "XdndStatus", False);
  g_drop = XInternAtom(g_display, "XdndDrop", False);
  g_finished = XInternAtom(g_display, "XdndFinished", False);
  g_leave = XInternAtom(g_display, "XdndLeave", False);
  g_selection = XInternAtom(g_display, "XdndSelection", False);
  g_copy = XInternAtom(g_display, "XdndActionCopy", False);
  g_uriList = XInternAtom(g_display, "text/uri-list", False);

  Window root = DefaultRootWindow(g_display);
  g_source = XCreateSimpleWindow(g_display, root, 0, 0, 1, 1, 0, 0, 0);
  XWarpPointer(g_display, None, root, 0, 0, 0, 0, x, y);
  XSync(g_display, False);

  long version;
  Window target = TargetAt(x, y, &version);
  if (target == None) return 3;
  if (version > 5) version = 5;
  XSetSelectionOwner(g_display, g_selection, g_source, CurrentTime);

  SendToTarget(target, g_enter, version << 24, (long)g_uriList, None, None);
  SendToTarget(target, g_position, 0, ((long)x << 16) | (y & 0xffff), CurrentTime, (long)g_copy);
  XEvent status;
  if (!WaitFor(g_status, uris, 10, &status)) return 4;
  if (!(status.xclient.data.l[1] & 1)) {
    SendToTarget(target, g_leave, 0, 0, 0, 0);
    return 2;
  }
  SendToTarget(target, g_drop, 0, CurrentTime, 0, 0);
  XEvent finished;
  int done = WaitFor(g_finished, uris, 10, &finished);
  XCloseDisplay(g_display);
  return done ? 0 : 4;
}
