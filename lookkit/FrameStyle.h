#pragma once

#include <cstdint>
#include <string_view>

// A frame style: four flag bytes, each 0 or 1. The value 0 is a plain raised
// single-line frame.
using FrameStyle = std::int32_t;

constexpr FrameStyle fsGroovy = 0x00000001;
constexpr FrameStyle fsDouble = 0x00000100;
constexpr FrameStyle fsInverted = 0x00010000;
constexpr FrameStyle fsXen = 0x01000000;

// The frame style named by a stored frame-style string: each flag is set when
// its word ("GROOVY", "DOUBLE", "INVERTED", "XEN", upper case only) occurs
// anywhere in the text, whatever surrounds it or in which order.
FrameStyle ParseFrameStyle(std::string_view S);
