#pragma once

#include <cstddef>
#include <cstdint>

namespace quorvel::xlsx {

// Bounds that keep a hostile or broken workbook from exhausting memory or time. Each is far
// above what a real export holds: Excel itself stops at 32,767 characters per cell.

// Bytes unpacked from the archive over the whole read, re-reads of one part included.
inline constexpr std::uint64_t kMaxUnpackedBytes = 256ULL << 20;
// A part may unpack to at most this many times its packed size...
inline constexpr std::uint64_t kMaxCompressionRatio = 200;
// ...once it has unpacked more than this (small, very regular parts are harmless).
inline constexpr std::uint64_t kRatioCheckedAbove = 1ULL << 20;
// Cells handed out, counted as rows times columns of every sheet's range.
inline constexpr std::uint64_t kMaxCells = 5'000'000;
// One text value: a cell, a shared string or a sheet name, in UTF-8 bytes.
inline constexpr std::size_t kMaxTextBytes = 256U << 10;
// The JSON answer as a whole; shared strings repeated in many cells add up here.
inline constexpr std::size_t kMaxAnswerBytes = 256U << 20;
inline constexpr std::size_t kMaxSheets = 10'000;
// Memory one XML parser may hold; bounds the size of a single tag or other token.
inline constexpr std::size_t kMaxXmlParserBytes = 8U << 20;
// Bytes handed to the XML parser at a time.
inline constexpr std::size_t kXmlChunkBytes = 1U << 20;

// The sheet grid of the file format.
inline constexpr std::uint32_t kMaxRows = 1'048'576;
inline constexpr std::uint32_t kMaxColumns = 16'384;

}  // namespace quorvel::xlsx
