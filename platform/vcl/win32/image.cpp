// A picture over the Windows API: a PNG of the program's resources,
// decoded by the Windows Imaging Component.
#include "image.h"

#include <wincodec.h>

#include <memory>
#include <utility>

#include "form.h"

namespace vcl {

namespace {

// A COM interface released when it goes out of scope.
template <typename T>
class Com {
public:
    Com() = default;
    Com(const Com&) = delete;
    Com& operator=(const Com&) = delete;
    ~Com() {
        if (p_) p_->Release();
    }
    T** operator&() { return &p_; }
    T* operator->() const { return p_; }
    T* get() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    T* p_ = nullptr;
};

// A resource of the program file: the bytes of an RCDATA resource by name.
std::pair<const void*, DWORD> rcdata(const wchar_t* name) {
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC resource = FindResourceW(module, name, MAKEINTRESOURCEW(10) /* RT_RCDATA */);
    if (!resource) return {nullptr, 0};
    HGLOBAL loaded = LoadResource(module, resource);
    if (!loaded) return {nullptr, 0};
    return {LockResource(loaded), SizeofResource(module, resource)};
}

}  // namespace

TImage::~TImage() {
    if (bitmap_) DeleteObject(bitmap_);
}

void TImage::SetPicture(const char* picture) {
    picture_ = picture ? picture : "";
    if (bitmap_) DeleteObject(bitmap_);
    bitmap_ = nullptr;
    if (handle_) InvalidateRect(handle_, nullptr, TRUE);
}

namespace {

// The picture of that name (an RCDATA resource holding a PNG) decoded by the
// Windows Imaging Component into a bitmap of 32 bits with premultiplied alpha.
HBITMAP decodePicture(const std::string& picture, SIZE& size) {
    std::wstring name;
    for (char c : picture) name += static_cast<wchar_t>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    const auto [data, bytes] = rcdata(name.c_str());
    if (!data) return nullptr;
    Com<IWICImagingFactory> factory;
    Com<IWICStream> stream;
    Com<IWICBitmapDecoder> decoder;
    Com<IWICBitmapFrameDecode> frame;
    Com<IWICBitmapSource> converted;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IWICImagingFactory, reinterpret_cast<void**>(&factory))) ||
        FAILED(factory->CreateStream(&stream)) ||
        FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(static_cast<const BYTE*>(data)),
                                            bytes)) ||
        FAILED(factory->CreateDecoderFromStream(stream.get(), nullptr,
                                                WICDecodeMetadataCacheOnDemand, &decoder)) ||
        FAILED(decoder->GetFrame(0, &frame)) ||
        FAILED(WICConvertBitmapSource(GUID_WICPixelFormat32bppPBGRA, frame.get(), &converted)))
        return nullptr;
    UINT width = 0, height = 0;
    if (FAILED(converted->GetSize(&width, &height)) || width == 0 || height == 0) return nullptr;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = static_cast<LONG>(width);
    info.bmiHeader.biHeight = -static_cast<LONG>(height);  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) return nullptr;
    if (FAILED(converted->CopyPixels(nullptr, width * 4, width * 4 * height,
                                     static_cast<BYTE*>(bits)))) {
        DeleteObject(bitmap);
        return nullptr;
    }
    size = {static_cast<LONG>(width), static_cast<LONG>(height)};
    return bitmap;
}

}  // namespace

void TImage::Paint(HDC dc) {
    if (!bitmap_ && !picture_.empty()) bitmap_ = decodePicture(picture_, size_);
    if (!bitmap_) return;
    const int dpi = static_cast<int>(GetDpiForWindow(handle_));
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, bitmap_);
    const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    SetStretchBltMode(dc, HALFTONE);
    AlphaBlend(dc, 0, 0, MulDiv(size_.cx, dpi, 96), MulDiv(size_.cy, dpi, 96), memory, 0, 0,
               size_.cx, size_.cy, blend);
    SelectObject(memory, old);
    DeleteDC(memory);
}

LRESULT CALLBACK imageProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        paintParentBackground(window, dc);
        if (auto* image = dynamic_cast<TImage*>(Control::Of(window))) image->Paint(dc);
        EndPaint(window, &paint);
        return 0;
    }
    default: break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// ---------------------------------------------------------------------------
// The loader's pictures

TImage* TForm::newImage(const ControlProperties& properties, const char* picture) {
    FormPeer& peer = *peer_;
    auto* image = peer.Adopt(std::make_unique<TImage>());
    HWND window = peer.CreateChild(kImageClass, u"", WS_CHILD | WS_VISIBLE, 0, peer.Page(),
                                   properties.bounds, properties.font);
    image->Attach(window, properties.name, properties.bounds, properties.font);
    image->SetPicture(picture);
    return image;
}

}  // namespace vcl
