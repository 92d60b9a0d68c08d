#include "cartoon/picture_loader_win.h"

#include <windows.h>
#include <ocidl.h>
#include <olectl.h>

#include <cstdlib>
#include <cstring>

namespace cartoon {
namespace {

constexpr int32_t kHimetricPerInch = 2540;

// The system's picture loader works through COM, which is started the first
// time a picture needs it and then left running until the process ends.
// Started at every launch, it would hold some 400 KiB for the whole run of a
// program whose pictures are PNGs.
bool ComStarted() {
  static const bool started = SUCCEEDED(OleInitialize(nullptr));
  return started;
}

// Releases a COM interface when it goes out of scope.
template <typename T>
struct Released {
  T* p = nullptr;
  ~Released() {
    if (p) p->Release();
  }
};

// The data in a movable global block that a stream then owns and frees.
IStream* StreamOverCopy(std::span<const uint8_t> bytes) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (!block) return nullptr;
  void* target = GlobalLock(block);
  if (!target) {
    GlobalFree(block);
    return nullptr;
  }
  std::memcpy(target, bytes.data(), bytes.size());
  GlobalUnlock(block);
  IStream* stream = nullptr;
  if (FAILED(CreateStreamOnHGlobal(block, TRUE, &stream))) {
    GlobalFree(block);
    return nullptr;
  }
  return stream;
}

// A bitmap's own pixel size; other kinds of picture only know theirs in
// HIMETRIC, taken at the screen's resolution.
SIZE PixelSize(IPicture& picture, OLE_XSIZE_HIMETRIC width, OLE_YSIZE_HIMETRIC height) {
  short type = PICTYPE_UNINITIALIZED;
  OLE_HANDLE handle = 0;
  if (SUCCEEDED(picture.get_Type(&type)) && type == PICTYPE_BITMAP &&
      SUCCEEDED(picture.get_Handle(&handle))) {
    BITMAP bitmap = {};
    if (GetObjectW(reinterpret_cast<HGDIOBJ>(static_cast<UINT_PTR>(handle)), sizeof bitmap,
                   &bitmap))
      return {bitmap.bmWidth, std::abs(bitmap.bmHeight)};
  }
  HDC screen = GetDC(nullptr);
  SIZE size = {MulDiv(width, GetDeviceCaps(screen, LOGPIXELSX), kHimetricPerInch),
               MulDiv(height, GetDeviceCaps(screen, LOGPIXELSY), kHimetricPerInch)};
  ReleaseDC(nullptr, screen);
  return size;
}

// Draws the picture into a top-down 32-bit DIB and takes its pixels, made opaque.
Picture Render(IPicture& picture, SIZE size, OLE_XSIZE_HIMETRIC width, OLE_YSIZE_HIMETRIC height) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = size.cx;
  info.bmiHeader.biHeight = -size.cy;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!dib) return {};
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, dib);
  // Source rectangles in HIMETRIC run bottom-up: start at the height, go up.
  HRESULT rendered = picture.Render(dc, 0, 0, size.cx, size.cy, 0, height, width, -height, nullptr);
  GdiFlush();

  Picture result;
  if (SUCCEEDED(rendered)) {
    result.width = size.cx;
    result.height = size.cy;
    result.pixels.resize(static_cast<size_t>(size.cx) * size.cy);
    std::memcpy(result.pixels.data(), bits, result.pixels.size() * sizeof(Pixel));
    for (Pixel& pixel : result.pixels) pixel.a = 255;
  }
  SelectObject(dc, previous);
  DeleteDC(dc);
  DeleteObject(dib);
  return result;
}

}  // namespace

Picture LoadPictureWithOle(std::span<const uint8_t> bytes) {
  if (bytes.empty() || bytes.size() > MAXLONG || !ComStarted()) return {};
  Released<IStream> stream{StreamOverCopy(bytes)};
  if (!stream.p) return {};
  Released<IPicture> picture;
  if (FAILED(OleLoadPicture(stream.p, static_cast<LONG>(bytes.size()), FALSE, IID_IPicture,
                            reinterpret_cast<void**>(&picture.p))) ||
      !picture.p)
    return {};
  OLE_XSIZE_HIMETRIC width = 0;
  OLE_YSIZE_HIMETRIC height = 0;
  picture.p->get_Width(&width);
  picture.p->get_Height(&height);
  SIZE size = PixelSize(*picture.p, width, height);
  if (!FitsPictureLimits(size.cx, size.cy)) return {};
  return Render(*picture.p, size, width, height);
}

}  // namespace cartoon
