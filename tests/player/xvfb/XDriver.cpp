// A tiny X client that moves the real pointer of an X server through its test extension:
//   hull-xdriver LOG TEXT  click FX FY  drag FX FY TX TY  pause MS  settle MS ...
// It waits for TEXT in the file LOG, finds the largest top-level window, and then plays the steps
// at fractions of that window's size (0,0 its upper-left corner). "settle" waits until the
// window's picture has not changed for MS milliseconds (a list flung to rest, an animation done),
// and fails after a minute of change. It links nothing of X at build
// time: it loads the client libraries when it runs, and exits with 77 when they are missing.

#include <dlfcn.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

using XWindow = unsigned long;
struct X {
  void* (*OpenDisplay)(const char*);
  int (*CloseDisplay)(void*);
  XWindow (*DefaultRootWindow)(void*);
  int (*QueryTree)(void*, XWindow, XWindow*, XWindow*, XWindow**, unsigned int*);
  int (*GetGeometry)(void*, XWindow, XWindow*, int*, int*, unsigned int*, unsigned int*, unsigned int*, unsigned int*);
  int (*TranslateCoordinates)(void*, XWindow, XWindow, int, int, int*, int*, XWindow*);
  int (*Free)(void*);
  int (*Sync)(void*, int);
  int (*FakeMotion)(void*, int, int, int, unsigned long);
  int (*FakeButton)(void*, unsigned int, int, unsigned long);
  void* (*GetImage)(void*, XWindow, int, int, unsigned int, unsigned int, unsigned long, int);
  int (*DestroyImage)(void*);
};

// The leading fields of Xlib's image, enough to read its pixels.
struct XImagePrefix {
  int width, height, xoffset, format;
  char* data;
  int byteOrder, bitmapUnit, bitmapBitOrder, bitmapPad, depth, bytesPerLine;
};
constexpr int kZPixmap = 2;

template <class F>
bool Load(void* library, const char* name, F& out) {
  out = reinterpret_cast<F>(dlsym(library, name));
  return out != nullptr;
}

bool LoadX(X& x) {
  void* xlib = dlopen("libX11.so.6", RTLD_NOW);
  void* xtest = dlopen("libXtst.so.6", RTLD_NOW);
  if (!xlib || !xtest) return false;
  return Load(xlib, "XOpenDisplay", x.OpenDisplay) && Load(xlib, "XCloseDisplay", x.CloseDisplay) &&
         Load(xlib, "XDefaultRootWindow", x.DefaultRootWindow) && Load(xlib, "XQueryTree", x.QueryTree) &&
         Load(xlib, "XGetGeometry", x.GetGeometry) && Load(xlib, "XTranslateCoordinates", x.TranslateCoordinates) &&
         Load(xlib, "XFree", x.Free) && Load(xlib, "XSync", x.Sync) && Load(xlib, "XGetImage", x.GetImage) &&
         Load(xlib, "XDestroyImage", x.DestroyImage) && Load(xtest, "XTestFakeMotionEvent", x.FakeMotion) &&
         Load(xtest, "XTestFakeButtonEvent", x.FakeButton);
}

bool LogHolds(const std::string& path, const std::string& text) {
  std::ifstream in(path);
  std::stringstream all;
  all << in.rdbuf();
  return all.str().find(text) != std::string::npos;
}

void Pause(int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: hull-xdriver LOG TEXT [click FX FY | drag FX FY TX TY | pause MS | settle MS]...\n");
    return 2;
  }
  X x{};
  if (!LoadX(x)) {
    std::fprintf(stderr, "hull-xdriver: the X client libraries (libX11, libXtst) are missing\n");
    return 77;
  }
  void* display = x.OpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "hull-xdriver: can't open the display\n");
    return 77;
  }
  for (int waited = 0; !LogHolds(argv[1], argv[2]); waited += 50) {
    if (waited > 60000) {
      std::fprintf(stderr, "hull-xdriver: '%s' never appeared in the log\n", argv[2]);
      return 1;
    }
    Pause(50);
  }

  const XWindow root = x.DefaultRootWindow(display);
  XWindow unusedRoot = 0, parent = 0, *children = nullptr, target = 0;
  unsigned int count = 0, width = 0, height = 0;
  x.QueryTree(display, root, &unusedRoot, &parent, &children, &count);
  for (unsigned int i = 0; i < count; ++i) {
    int gx, gy;
    unsigned int w, h, border, depth;
    if (x.GetGeometry(display, children[i], &unusedRoot, &gx, &gy, &w, &h, &border, &depth) && w * h > width * height) {
      target = children[i];
      width = w;
      height = h;
    }
  }
  if (children) x.Free(children);
  if (!target) {
    std::fprintf(stderr, "hull-xdriver: no window\n");
    return 1;
  }
  auto point = [&](const char* fx, const char* fy) {
    int rx = 0, ry = 0;
    XWindow child = 0;
    x.TranslateCoordinates(display, target, root, static_cast<int>(std::atof(fx) * width),
                           static_cast<int>(std::atof(fy) * height), &rx, &ry, &child);
    return std::pair<int, int>(rx, ry);
  };
  auto move = [&](std::pair<int, int> at) {
    x.FakeMotion(display, -1, at.first, at.second, 0);
    x.Sync(display, 0);
    Pause(30);
  };
  auto button = [&](bool press) {
    x.FakeButton(display, 1, press, 0);
    x.Sync(display, 0);
    Pause(60);
  };

  for (int i = 3; i < argc;) {
    const std::string step = argv[i];
    if (step == "click" && i + 2 < argc) {
      move(point(argv[i + 1], argv[i + 2]));
      button(true);
      button(false);
      i += 3;
    } else if (step == "drag" && i + 4 < argc) {
      auto from = point(argv[i + 1], argv[i + 2]);
      auto to = point(argv[i + 3], argv[i + 4]);
      move(from);
      button(true);
      constexpr int kSteps = 12;
      for (int s = 1; s <= kSteps; ++s) {
        move({from.first + (to.first - from.first) * s / kSteps, from.second + (to.second - from.second) * s / kSteps});
      }
      button(false);
      i += 5;
    } else if (step == "settle" && i + 1 < argc) {
      // The window's pixels, sampled every 50 ms, until they hold still long enough.
      auto picture = [&] {
        std::string pixels;
        auto* image = static_cast<XImagePrefix*>(x.GetImage(display, target, 0, 0, width, height, ~0UL, kZPixmap));
        if (!image) return pixels;
        pixels.assign(image->data, static_cast<std::size_t>(image->bytesPerLine) * image->height);
        x.DestroyImage(image);
        return pixels;
      };
      const auto still = std::chrono::milliseconds(std::atoi(argv[i + 1]));
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      std::string last = picture();
      auto since = std::chrono::steady_clock::now();
      while (std::chrono::steady_clock::now() - since < still) {
        if (std::chrono::steady_clock::now() > deadline) {
          std::fprintf(stderr, "hull-xdriver: the window never came to rest\n");
          return 1;
        }
        Pause(50);
        std::string now = picture();
        if (now != last || now.empty()) {
          last = std::move(now);
          since = std::chrono::steady_clock::now();
        }
      }
      i += 2;
    } else if (step == "pause" && i + 1 < argc) {
      Pause(std::atoi(argv[i + 1]));
      i += 2;
    } else {
      std::fprintf(stderr, "hull-xdriver: bad step '%s'\n", step.c_str());
      return 2;
    }
  }
  x.CloseDisplay(display);
  return 0;
}
