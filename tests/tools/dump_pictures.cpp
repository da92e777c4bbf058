// Writes the menu pictures and the logo as PNG files for looking at them: every picture at 16, 20,
// 24 and 32 pixels on a menu background, enlarged 8x with whole pixel blocks, contact sheets of all
// ten per size at 1x and 8x, and the logo at its three display sizes.
// Usage: dump_pictures <folder>   (needs ImageMagick's convert for PPM -> PNG)
#include "ui/pictures.h"
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

struct TRgbImage {
    int Width = 0, Height = 0;
    std::vector<std::uint8_t> Rgb;
    TRgbImage(int w, int h, std::uint32_t background)
        : Width(w), Height(h), Rgb(static_cast<std::size_t>(w) * h * 3) {
        for (std::size_t i = 0; i < Rgb.size(); i += 3) {
            Rgb[i] = static_cast<std::uint8_t>(background >> 16);
            Rgb[i + 1] = static_cast<std::uint8_t>(background >> 8);
            Rgb[i + 2] = static_cast<std::uint8_t>(background);
        }
    }
    // The picture composited over what is there, each pixel as a zoom x zoom block.
    void Put(const kit::TBitmap32& img, int left, int top, int zoom) {
        for (int y = 0; y < img.Height * zoom; ++y)
            for (int x = 0; x < img.Width * zoom; ++x) {
                const std::uint32_t p = img.At(x / zoom, y / zoom);
                const unsigned keep = 255 - (p >> 24);
                std::uint8_t* d = &Rgb[(static_cast<std::size_t>(top + y) * Width + left + x) * 3];
                for (int c = 0; c < 3; ++c) {
                    const unsigned s = (p >> (16 - 8 * c)) & 0xFF;
                    d[c] = static_cast<std::uint8_t>(s + (d[c] * keep + 127) / 255);
                }
            }
    }
};

bool WritePng(const TRgbImage& img, const std::filesystem::path& png) {
    std::filesystem::path ppm = png;
    ppm.replace_extension(".ppm");
    {
        std::ofstream out(ppm, std::ios::binary);
        out << "P6\n" << img.Width << ' ' << img.Height << "\n255\n";
        out.write(reinterpret_cast<const char*>(img.Rgb.data()),
                  static_cast<std::streamsize>(img.Rgb.size()));
    }
    const std::string cmd = "convert '" + ppm.string() + "' '" + png.string() + "'";
    const bool ok = std::system(cmd.c_str()) == 0;
    if (ok) std::filesystem::remove(ppm);
    else std::cerr << "convert failed, kept " << ppm << '\n';
    return ok;
}

constexpr std::uint32_t kMenuLight = 0xF0F0F0;   // Windows 10 menu
constexpr std::uint32_t kMenuClassic = 0xD4D0C8; // the classic grey, as under Wine

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: dump_pictures <folder>\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    const int sizes[] = {16, 20, 24, 32};
    const int count = quindle::kMenuPictureCount;
    bool ok = true;

    // Contact sheet at 1x: one row per size, all ten pictures, on both menu backgrounds.
    const int cell = 40;
    TRgbImage sheet(2 * count * cell + 8, 4 * cell, kMenuLight);
    for (int y = 0; y < sheet.Height; ++y)
        for (int x = count * cell + 8; x < sheet.Width; ++x)
            for (int c = 0; c < 3; ++c)
                sheet.Rgb[(static_cast<std::size_t>(y) * sheet.Width + x) * 3 + c] =
                    static_cast<std::uint8_t>(kMenuClassic >> (16 - 8 * c));
    for (int row = 0; row < 4; ++row) {
        const int size = sizes[row];
        TRgbImage zoomed(count * (size * 8 + 16) + 16, size * 8 + 32, kMenuLight);
        for (int i = 0; i < count; ++i) {
            const kit::TBitmap32 pic = quindle::DrawMenuPicture(i, size);
            const int off = (cell - size) / 2;
            sheet.Put(pic, i * cell + off, row * cell + off, 1);
            sheet.Put(pic, count * cell + 8 + i * cell + off, row * cell + off, 1);
            zoomed.Put(pic, 16 + i * (size * 8 + 16), 16, 8);
            TRgbImage one(size * 8, size * 8, kMenuLight);
            one.Put(pic, 0, 0, 8);
            ok &=
                WritePng(one, dir / ("picture" + std::to_string(i) + "_" + std::to_string(size) + "_x8.png"));
        }
        ok &= WritePng(zoomed, dir / ("sheet_" + std::to_string(size) + "px_x8.png"));
    }
    ok &= WritePng(sheet, dir / "sheet_1x.png");
    // The 1x sheet enlarged, for screens that shrink what they show.
    TRgbImage sheet3(sheet.Width * 3, sheet.Height * 3, 0);
    for (int y = 0; y < sheet3.Height; ++y)
        for (int x = 0; x < sheet3.Width; ++x)
            for (int c = 0; c < 3; ++c)
                sheet3.Rgb[(static_cast<std::size_t>(y) * sheet3.Width + x) * 3 + c] =
                    sheet.Rgb[(static_cast<std::size_t>(y / 3) * sheet.Width + x / 3) * 3 + c];
    ok &= WritePng(sheet3, dir / "sheet_1x_x3.png");

    // Other sizes (custom scaling such as 112 % or 175 %, large-icon views), at 1x.
    const int others[] = {18, 22, 28, 40, 48, 64};
    TRgbImage otherSheet(count * 72 + 8, 6 * 72, kMenuLight);
    for (int row = 0; row < 6; ++row)
        for (int i = 0; i < count; ++i)
            otherSheet.Put(quindle::DrawMenuPicture(i, others[row]), 8 + i * 72, row * 72 + 4, 1);
    ok &= WritePng(otherSheet, dir / "sheet_other_sizes.png");

    const int logos[][2] = {{204, 40}, {255, 50}, {408, 80}};
    TRgbImage logoSheet(408 + 32, 40 + 50 + 80 + 64, 0xFFFFFF);
    int top = 16;
    for (const auto& l : logos) {
        const kit::TBitmap32 logo = quindle::DrawLogo(l[0], l[1]);
        TRgbImage one(l[0], l[1], kMenuLight);
        one.Put(logo, 0, 0, 1);
        const std::string name = "logo_" + std::to_string(l[0]) + "x" + std::to_string(l[1]);
        ok &= WritePng(one, dir / (name + ".png"));
        TRgbImage big(l[0] * 4, l[1] * 4, kMenuLight);
        big.Put(logo, 0, 0, 4);
        ok &= WritePng(big, dir / (name + "_x4.png"));
        logoSheet.Put(logo, 16, top, 1);
        top += l[1] + 16;
    }
    ok &= WritePng(logoSheet, dir / "logo_sheet.png");

    // What drawing costs, averaged over many rounds.
    using Clock = std::chrono::steady_clock;
    const int rounds = 200;
    auto start = Clock::now();
    std::size_t sink = 0;
    for (int r = 0; r < rounds; ++r)
        for (int size : sizes)
            for (int i = 0; i < count; ++i) sink += quindle::DrawMenuPicture(i, size).Pixels[0];
    const double pictures = std::chrono::duration<double, std::micro>(Clock::now() - start).count() / rounds;
    start = Clock::now();
    for (int r = 0; r < rounds; ++r) sink += quindle::DrawLogo(408, 80).Pixels[0];
    const double logo408 = std::chrono::duration<double, std::micro>(Clock::now() - start).count() / rounds;
    start = Clock::now();
    for (int r = 0; r < rounds; ++r) sink += quindle::DrawLogo(204, 40).Pixels[0];
    const double logo204 = std::chrono::duration<double, std::micro>(Clock::now() - start).count() / rounds;
    std::printf(
        "all 40 pictures (10 x 16/20/24/32 px): %.0f us; logo 408x80: %.0f us; logo 204x40: %.0f us%s\n",
        pictures, logo408, logo204, sink == 1 ? " " : "");
    return ok ? 0 : 1;
}
