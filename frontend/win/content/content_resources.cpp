// The icon, the block pattern, the wallpaper, the sound effects and the resource
// script's conversion.
#include "content_resources.h"

#include <iconv.h>

#include <cmath>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

#include "content_canvas.h"

namespace {

// Makes the program's icon, patterns and sounds by arithmetic and turns its resource script into
// CP932. The four entry points work independently: each hands finished pixels, samples or text to
// the canvas writers and passes their result back. Sounds run from tone, through join when they
// have several parts, to write_wave. The samples are computed for SOUND_RATE, so the same rate
// must go into the file or the pitch and length change.
constexpr int SOUND_RATE = 11025;
constexpr double PI = 3.14159265358979323846;

// A tower of gold on a dark blue round field.
image draw_icon(int n)
{
    image img = make_image(n, n, {0, 0, 0});
    for (int y = 0; y < n; y++) {
        // Clearing the whole square first leaves the corners outside the round field transparent.
        for (int x = 0; x < n; x++) clear_pixel(img, x, y);
    }
    fill_circle(img, n / 2.0, n / 2.0, n / 2.0 - 0.5, {24, 34, 88});
    fill_circle(img, n / 2.0, n / 2.0, n / 2.0 - n / 10.0, {36, 52, 128});
    const rgb gold = {236, 196, 72}, dark = {150, 110, 30};
    // Corners are fractions of the side, cut down to whole pixels, so one drawing serves both
    // sizes: the slit from 0.46 to 0.54 is one pixel wide at n = 16 and three at n = 32.
    auto part = [&](double x0, double y0, double x1, double y1, rgb c) {
        fill_rect(img, static_cast<int>(x0 * n), static_cast<int>(y0 * n), static_cast<int>(x1 * n), static_cast<int>(y1 * n), c);
    };
    part(0.34, 0.32, 0.66, 0.8, gold);
    part(0.28, 0.22, 0.72, 0.34, gold);
    for (double x : {0.28, 0.45, 0.62}) part(x, 0.14, x + 0.1, 0.22, gold);
    part(0.45, 0.58, 0.55, 0.8, dark);
    part(0.46, 0.4, 0.54, 0.48, dark);
    part(0.24, 0.78, 0.76, 0.84, gold);
    return img;
}

std::vector<double> tone(double seconds, double start_hz, double end_hz, double volume, double decay, double grit)
{
    const int count = static_cast<int>(seconds * SOUND_RATE);
    std::vector<double> samples(static_cast<std::size_t>(count));
    double phase = 0;
    unsigned seed = 12345;
    for (int i = 0; i < count; i++) {
        const double t = static_cast<double>(i) / count;
        // The phase is summed sample by sample, so a sliding frequency bends the wave without a
        // jump.
        phase += 2 * PI * (start_hz + (end_hz - start_hz) * t) / SOUND_RATE;
        seed = seed * 1103515245u + 12345u;
        // The fixed starting seed gives the same noise at every build; the 15 bits kept are scaled
        // to run from -1 to just under 1.
        const double rough = ((seed >> 16) & 0x7FFF) / 16384.0 - 1.0;
        // Decay is counted over the whole sound, not per second: 6 leaves exp(-6), about 0.25
        // percent, at the end. The first 40 samples, about 3.6 ms, rise from zero to avoid a
        // click.
        const double envelope = std::exp(-decay * t) * (i < 40 ? i / 40.0 : 1.0);
        samples[static_cast<std::size_t>(i)] = volume * envelope * ((1 - grit) * std::sin(phase) + grit * rough);
    }
    return samples;
}

std::vector<double> join(std::vector<std::vector<double>> parts)
{
    std::vector<double> all;
    for (auto &part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

}  // namespace

bool write_resource_pictures(const std::string &folder)
{
    // Bricks of the text colour with black joints: 0 bits take the text colour.
    const std::vector<unsigned char> bricks = {0xFF, 0x08, 0x08, 0x08, 0xFF, 0x80, 0x80, 0x80};
    // Rows 0 and 4 are joints all across; 0x08 sets x = 4 and 0x80 sets x = 0, so the upright
    // joints shift by half a brick.
    return write_icon(folder + "/GRIMDEL.ico", {draw_icon(32), draw_icon(16)}) &&
           write_pattern_bitmap(folder + "/GRIMDEL.bmp", bricks, 8);
}

bool write_wallpaper(const std::string &graf_folder)
{
    const int n = 64;
    image img = make_image(n, n, {0, 0, 0});
    for (int y = 0; y < n; y++) {
        for (int x = 0; x < n; x++) {
            const int grain = noise(x, y, 7) / 24;
            // Odd courses shift by 16: upright joints are at x = 0 and 32 for y = 5, at 16 and 48
            // for y = 20. The side of 64 holds whole bricks and an even number of courses, so the
            // joints meet when the picture repeats.
            const bool joint = y % 16 == 0 || (x + (y / 16 % 2) * 16) % 32 == 0;
            const int v = joint ? 8 : 16 + grain;
            put_pixel(img, x, y, {static_cast<unsigned char>(v), static_cast<unsigned char>(v),
                                  static_cast<unsigned char>(v + 8)});
        }
    }
    return write_bitmap_24(graf_folder + "/backgrnd.bmp", img);
}

bool write_sound_effects(const std::string &folder)
{
    const struct {
        const char *name;
        std::vector<double> samples;
    } effects[] = {
        {"hit.wav", tone(0.12, 180, 90, 0.9, 6, 0.6)},
        {"miss.wav", tone(0.18, 900, 300, 0.4, 3, 0.9)},
        {"kill.wav", tone(0.35, 440, 110, 0.8, 4, 0.2)},
        {"level.wav", join({tone(0.1, 523, 523, 0.6, 1, 0), tone(0.1, 659, 659, 0.6, 1, 0), tone(0.2, 784, 784, 0.7, 2, 0)})},
        {"death.wav", tone(1.0, 220, 55, 0.8, 2, 0.1)},
        {"teleport.wav", tone(0.3, 200, 1600, 0.5, 1, 0.1)},
        {"opendoor.wav", tone(0.25, 300, 180, 0.5, 3, 0.5)},
        {"shutdoor.wav", tone(0.15, 120, 60, 0.9, 8, 0.5)},
        {"stairs.wav", join({tone(0.08, 150, 140, 0.7, 6, 0.6), tone(0.08, 170, 160, 0.7, 6, 0.6), tone(0.08, 190, 180, 0.7, 6, 0.6)})},
        {"bell.wav", tone(0.3, 1320, 1320, 0.5, 5, 0)},
        {"warn.wav", join({tone(0.12, 880, 880, 0.6, 1, 0), tone(0.05, 1, 1, 0, 1, 0), tone(0.12, 880, 880, 0.6, 1, 0)})},
    };
    for (const auto &effect : effects) {
        // The first failure ends the run; files written before it stay.
        if (!write_wave(folder + "/" + effect.name, effect.samples, SOUND_RATE)) return false;
    }
    return true;
}

bool convert_resource_script(const std::string &from, const std::string &to)
{
    std::ifstream in(from, std::ios::binary);
    if (!in) {
        std::cerr << from << ": cannot be read\n";
        return false;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        std::cerr << "this system's iconv has no CP932\n";
        return false;
    }
    // A character takes no more bytes in CP932 than in UTF-8, so the output cannot outgrow this
    // buffer.
    std::string converted(text.size() * 2 + 16, '\0');
    char *source = &text[0];
    std::size_t source_left = text.size();
    char *target = &converted[0];
    std::size_t target_left = converted.size();
    const bool ok = iconv(cd, &source, &source_left, &target, &target_left) != static_cast<std::size_t>(-1);
    iconv_close(cd);
    if (!ok) {
        // iconv stops at the character it cannot convert, so the bytes consumed give its offset,
        // counted from 0.
        std::cerr << from << ": byte " << (text.size() - source_left) << ": character with no CP932 form\n";
        return false;
    }
    converted.resize(converted.size() - target_left);

    std::string escaped;
    for (std::size_t i = 0; i < converted.size(); i++) {
        const unsigned char b = static_cast<unsigned char>(converted[i]);
        escaped += converted[i];
        const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        if (lead && i + 1 < converted.size()) {
            // The second byte is taken together with its lead, so it is never tested as a lead
            // itself. The pair 0x95 0x5C comes out as 0x95 0x5C 0x5C, while a '\' standing alone
            // is left as it is.
            escaped += converted[++i];
            if (converted[i] == '\\') escaped += '\\';
        }
    }
    return write_text_file(to, escaped);
}
