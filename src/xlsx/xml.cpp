/*
 * Feeds a part of the archive to Expat in chunks and passes its elements and text on to an
 * XmlHandler. parse_part sets a ParseState as Expat's user data, and the callbacks run their work
 * through guarded, which keeps an exception there until parse_part can rethrow it. Expat's
 * allocations go through the counted functions, which share a per-thread byte count and make the
 * parser fail when it would pass the limit.
 */
#include "xlsx/xml.hpp"

#include <expat.h>

#include <cstddef>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "xlsx/errors.hpp"
#include "xlsx/limits.hpp"

namespace quorvel::xlsx {

namespace {

constexpr char kNamespaceSeparator = '|';

// Expat gives a name in a namespace as its URI, the separator and the local name, so `uri|row`
// becomes `row`. The last separator counts, as a local name cannot hold one.
std::string_view local_name(const char* name) {
  const std::string_view full(name);
  const auto separator = full.rfind(kNamespaceSeparator);
  return separator == std::string_view::npos ? full : full.substr(separator + 1);
}

// Expat's memory goes through these, so a single huge token (a tag with a giant attribute,
// say) ends in a clear error instead of taking all memory. One parser lives at a time on a
// thread, so the count is per thread.
thread_local std::size_t t_parser_bytes = 0;

// Kept in front of each block so that realloc and free know its size. The alignment keeps the
// address just after it aligned as malloc's own result would be.
struct alignas(std::max_align_t) BlockHeader {
  std::size_t size;
};

void* counted_malloc(std::size_t size) {
  // The count never exceeds the limit, so this subtraction cannot wrap. With 90 of 100 bytes used,
  // 10 more pass and 11 do not.
  if (size > kMaxXmlParserBytes - t_parser_bytes) {
    return nullptr;
  }
  auto* header = static_cast<BlockHeader*>(std::malloc(sizeof(BlockHeader) + size));
  if (header == nullptr) {
    return nullptr;
  }
  header->size = size;
  t_parser_bytes += size;
  return header + 1;
}

void* counted_realloc(void* block, std::size_t size) {
  if (block == nullptr) {
    return counted_malloc(size);
  }
  auto* header = static_cast<BlockHeader*>(block) - 1;
  const std::size_t old_size = header->size;
  // Only growth is checked: a block going from 20 to 25 bytes needs 5 more. On a refusal the old
  // block stays valid and counted.
  if (size > old_size && size - old_size > kMaxXmlParserBytes - t_parser_bytes) {
    return nullptr;
  }
  auto* moved = static_cast<BlockHeader*>(std::realloc(header, sizeof(BlockHeader) + size));
  if (moved == nullptr) {
    return nullptr;
  }
  moved->size = size;
  t_parser_bytes = t_parser_bytes - old_size + size;
  return moved + 1;
}

void counted_free(void* block) {
  if (block == nullptr) {
    return;
  }
  auto* header = static_cast<BlockHeader*>(block) - 1;
  t_parser_bytes -= header->size;
  std::free(header);
}

const XML_Memory_Handling_Suite kCountedMemory = {counted_malloc, counted_realloc, counted_free};

struct ParserDeleter {
  void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};
using ParserHandle = std::unique_ptr<std::remove_pointer_t<XML_Parser>, ParserDeleter>;

struct ParseState {
  XML_Parser parser;
  XmlHandler& handler;
  std::string_view part;
  std::exception_ptr failure;
};

// An exception must not unwind through Expat's C code, so it is stored here. Expat can still make
// a callback after XML_StopParser, hence the early return, which also keeps the first failure.
template <typename Work>
void guarded(void* data, Work&& work) {
  auto* state = static_cast<ParseState*>(data);
  if (state->failure) {
    return;
  }
  try {
    work(*state);
  } catch (...) {
    state->failure = std::current_exception();
    XML_StopParser(state->parser, XML_FALSE);
  }
}

void on_start(void* data, const XML_Char* name, const XML_Char** attributes) {
  guarded(data, [&](ParseState& state) { state.handler.start(local_name(name), attributes); });
}

void on_end(void* data, const XML_Char* name) {
  guarded(data, [&](ParseState& state) { state.handler.end(local_name(name)); });
}

// Expat may split one run of text over several calls, so a handler that needs the whole has to
// join the pieces.
void on_text(void* data, const XML_Char* chars, int length) {
  guarded(data, [&](ParseState& state) {
    state.handler.text(std::string_view(chars, static_cast<std::size_t>(length)));
  });
}

void refuse_document_type(void* data, const XML_Char* /*name*/, const XML_Char* /*system_id*/,
                          const XML_Char* /*public_id*/, int /*has_internal_subset*/) {
  guarded(data, [](ParseState& state) {
    throw PartError("the part " + std::string(state.part) +
                    " declares a document type, which workbook parts never do");
  });
}

void refuse_entity(void* data, const XML_Char* /*name*/, int /*is_parameter*/,
                   const XML_Char* /*value*/, int /*value_length*/, const XML_Char* /*base*/,
                   const XML_Char* /*system_id*/, const XML_Char* /*public_id*/,
                   const XML_Char* /*notation*/) {
  guarded(data, [](ParseState& state) {
    throw PartError("the part " + std::string(state.part) + " declares an entity");
  });
}

}  // namespace

const char* attribute(const char** attributes, std::string_view name) {
  for (; attributes[0] != nullptr; attributes += 2) {
    if (local_name(attributes[0]) == name) {
      return attributes[1];
    }
  }
  return nullptr;
}

void parse_part(Archive& archive, std::string_view part, XmlHandler& handler) {
  auto reader = archive.open(part);
  const ParserHandle parser(XML_ParserCreate_MM(nullptr, &kCountedMemory, &kNamespaceSeparator));
  if (!parser) {
    throw WorkbookError("Not enough memory to read the workbook.");
  }
  ParseState state{parser.get(), handler, part, nullptr};
  XML_SetUserData(parser.get(), &state);
  XML_SetElementHandler(parser.get(), on_start, on_end);
  XML_SetCharacterDataHandler(parser.get(), on_text);
  XML_SetStartDoctypeDeclHandler(parser.get(), refuse_document_type);
  XML_SetEntityDeclHandler(parser.get(), refuse_entity);
  XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);

  for (;;) {
    void* buffer = XML_GetBuffer(parser.get(), static_cast<int>(kXmlChunkBytes));
    const std::size_t count =
        buffer == nullptr ? 0 : reader.read(static_cast<char*>(buffer), kXmlChunkBytes);
    // The end of the part is told to Expat as an empty final chunk, which is when it reports
    // elements left open.
    const bool last = count == 0;
    if (buffer == nullptr || XML_ParseBuffer(parser.get(), static_cast<int>(count),
                                             last ? XML_TRUE : XML_FALSE) != XML_STATUS_OK) {
      // Looked at first, because a parser stopped by guarded also reports an error of its own,
      // which would hide the handler's exception.
      if (state.failure) {
        std::rethrow_exception(state.failure);
      }
      // Running out of the counted memory is a WorkbookError, which ends the whole call, whereas
      // malformed XML is a PartError that append_sheet can limit to one sheet.
      if (buffer == nullptr || XML_GetErrorCode(parser.get()) == XML_ERROR_NO_MEMORY) {
        throw WorkbookError("The workbook's part " + std::string(part) +
                            " holds XML too large or too deeply nested to read.");
      }
      throw PartError("the part " + std::string(part) + " is not well-formed XML (line " +
                      std::to_string(XML_GetCurrentLineNumber(parser.get())) + ": " +
                      XML_ErrorString(XML_GetErrorCode(parser.get())) + ")");
    }
    if (last) {
      return;
    }
  }
}

}  // namespace quorvel::xlsx
