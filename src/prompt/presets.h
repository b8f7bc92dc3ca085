#pragma once

#include <cstddef>
#include <iterator>
#include <span>
#include <string_view>

namespace quelvo {

// One preset: the name shown in the "Preset" option list and the prompt it loads.
struct PresetEntry {
  std::string_view name;
  std::string_view prompt;
};

// The presets in option order (option value i loads kPresets[i - 1]). Constant data, the same
// for every instance; the "Preset" menu, the tests and the benchmarks all read this one list.
inline constexpr PresetEntry kPresets[] = {
    {"Beat Zoom", "zoom đập theo nhịp"},
    {"Kick Punch", "zoom đập mạnh theo kick, rung theo nhịp, chớp trắng nhẹ nhịp 1"},
    {"Ken Burns", "zoom vào chậm, lia sang phải nhẹ"},
    {"Dream Float", "trôi bồng bềnh, phát sáng nhẹ, thở chậm"},
    {"Sway 2 Bars", "lắc lư mỗi 2 ô nhịp"},
    {"Tick Tock", "xoay qua lại theo nhịp"},
    {"3D Orbit", "quay quanh 3D, chiều sâu"},
    {"Parallax 2.5D", "3D chiều sâu, zoom vào rất chậm"},
    {"Drop Hit", "drop"},
    {"Glitch Beat", "glitch theo nhịp, tách màu theo nhịp, rung nhẹ"},
    {"Strobe 1/8", "strobe nửa nhịp"},
    {"Tunnel", "đường hầm, xoay chậm"},
    {"Kaleido 8", "kính vạn hoa 8 cánh xoay chậm"},
    {"Mirror Bounce", "gương 4 chiều, nảy theo nhịp"},
    {"Water", "gợn nước, sóng nhẹ"},
    {"Slow Spin", "xoay tròn 1 vòng mỗi 4 ô nhịp"},
    {"Squash Dance", "co giãn theo nhịp, nảy theo nhịp"},
    {"Build Up 4 Bars", "zoom vào 4 ô nhịp tăng dần, rung tăng dần rồi zoom đập rất mạnh theo nhịp 4 ô nhịp"},
    {"VHS Retro", "vhs, rung nhẹ, đường quét"},
    {"Snow Night", "tuyết rơi, zoom vào chậm, viền tối"},
    {"Rain Mood", "mưa, trôi nhẹ, tối nhẹ"},
    {"Hue On Beat", "đổi màu theo nhịp"},
    {"Heartbeat", "nhịp tim, viền tối"},
    {"Grid 3x3", "lưới 3x3 theo nhịp"},
    {"Shake Off-beat", "rung mạnh nghịch phách"},
    {"Flip Every Bar", "lật mỗi ô nhịp"},
    {"Swirl Pulse", "xoáy theo nhịp"},
    {"Old Film", "phim cũ"},
    {"Light Sweep", "quét sáng mỗi ô nhịp, phát sáng nhẹ"},
    {"Zoom In / Out", "zoom vào 2 ô nhịp rồi zoom ra 2 ô nhịp"},
};

inline constexpr std::size_t kPresetCount = std::size(kPresets);

constexpr std::span<const PresetEntry> Presets() { return kPresets; }

}  // namespace quelvo
