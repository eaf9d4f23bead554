/*
 * Measures and rasterises glyphs from font data held in memory. Face opens one SDL2_ttf face for
 * each size and style on first use, and GetGlyph, GetMetrics and RenderGlyph all go through it.
 * Without a face the first two answer with proportions of the size, while RenderGlyph reports
 * failure. Faces read straight from bytes_, so that buffer has to outlive them.
 */
#include "engine/ui/text/Font.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/ui/text/GlyphAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

bool EnsureTtf() {
    // The TTF_WasInit check keeps repeated calls from starting the library again, as each TTF_Init
    // would otherwise add to its count.
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        Log::Error(std::string("UI: cannot start SDL2_ttf: ") + TTF_GetError());
        return false;
    }
    return true;
}

bool IsWide(char32_t code) {
    return code >= 0x2E80;
}

// The code point drawn for one the font lacks.
constexpr char32_t kReplacement = U'?';

} // namespace

// Only empty data is refused here. Nothing is parsed yet, so data that is no font shows up when
// Face first opens it.
std::shared_ptr<Font> Font::Decode(const std::string& path, std::string_view bytes) {
    if (bytes.empty()) {
        Log::Error("UI: font " + path + " is empty");
        return nullptr;
    }
    return std::make_shared<Font>(std::string(bytes));
}

std::shared_ptr<Font> Font::Default() {
    // The static runs the loader once. A missing file still gives a Font, with empty bytes, so
    // callers get a non-null pointer and can go on measuring.
    static std::shared_ptr<Font> font = [] {
        const std::string path = Settings::GetString(Settings::UiFontPath);
        std::ifstream file(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        if (!file || bytes.str().empty()) {
            Log::Warning("UI: font file " + path + " is missing; texts are measured with stand-in widths");
        }
        auto result = std::make_shared<Font>(bytes.str());
        result->path = path;
        return result;
    }();
    return font;
}

// The atlas receives a font still under construction, so its constructor may keep the reference
// but must not call into the font.
Font::Font(std::string bytes) : bytes_(std::move(bytes)), atlas_(std::make_unique<GlyphAtlas>(*this)) {}

Font::~Font() {
    // The faces are closed in the destructor body, before the members, and with them the bytes the
    // faces read, are destroyed. Null entries stand for faces that could not be opened.
    for (auto& [key, face] : faces_) {
        if (face) {
            TTF_CloseFont(face);
        }
    }
}

_TTF_Font* Font::Face(int size, int style) {
    auto key = std::make_pair(size, style);
    if (auto found = faces_.find(key); found != faces_.end()) {
        return found->second;
    }
    TTF_Font* face = nullptr;
    if (!bytes_.empty() && size > 0 && EnsureTtf()) {
        // The stream does not copy the bytes. The 1 passed on the next line hands the stream to
        // SDL2_ttf, which closes it even when opening fails.
        SDL_RWops* stream = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
        face = TTF_OpenFontIndexRW(stream, 1, size, 0);
        if (!face) {
            Log::Error("UI: cannot open font " + path + ": " + TTF_GetError());
            bytes_.clear();
        } else {
            TTF_SetFontStyle(face,
                             (style & Bold ? TTF_STYLE_BOLD : 0) | (style & Italic ? TTF_STYLE_ITALIC : 0));
            TTF_SetFontHinting(face, TTF_HINTING_LIGHT);
        }
    }
    // A null result is stored too, so a failed size and style is neither retried nor logged again.
    faces_[key] = face;
    return face;
}

const Font::Glyph& Font::GetGlyph(char32_t code, int size, int style) {
    // Packs code, size and style into separate bit ranges: U+0041 at size 14 in bold gives
    // 0x41000E01. GlyphAtlas::Find builds its key the same way.
    const uint64_t key = (uint64_t(code) << 24) | (uint64_t(size & 0xFFFF) << 8) | uint64_t(style);
    if (auto found = glyphs_.find(key); found != glyphs_.end()) {
        return found->second;
    }
    Glyph glyph;
    TTF_Font* face = Face(size, style);
    const bool provided = face && TTF_GlyphIsProvided32(face, code);
    // A missing character takes the metrics of the replacement, matching what RenderGlyph draws,
    // while provided still records that it was missing.
    const char32_t drawn = provided ? code : kReplacement;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (face && TTF_GlyphMetrics32(face, drawn, &minX, &maxX, &minY, &maxY, &advance) == 0) {
        glyph = {static_cast<float>(advance), {minX, minY}, {maxX, maxY}, provided};
    } else {
        // At size 20 a wide character gets an advance of 20 and others get 10, with a box 14 high.
        const float width = size * (IsWide(code) ? 1.0f : 0.5f);
        glyph = {width, {0, 0}, {width, size * 0.7f}, false};
    }
    // References into an unordered_map survive later insertions, and nothing erases from this one,
    // so callers may keep the result while the font lives.
    return glyphs_[key] = glyph;
}

Font::Metrics Font::GetMetrics(int size, int style) {
    if (TTF_Font* face = Face(size, style)) {
        // SDL2_ttf gives the descent as a negative number below the baseline; the sign is turned
        // so that descent is a positive distance.
        return {static_cast<float>(TTF_FontAscent(face)), static_cast<float>(-TTF_FontDescent(face)),
                static_cast<float>(TTF_FontLineSkip(face))};
    }
    return {size * 0.8f, size * 0.2f, size * 1.2f};
}

bool Font::RenderGlyph(char32_t code, int size, int style, Bitmap& out) {
    TTF_Font* face = Face(size, style);
    if (!face) {
        return false;
    }
    const char32_t drawn = TTF_GlyphIsProvided32(face, code) ? code : kReplacement;
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(face, drawn, SDL_Color{255, 255, 255, 255});
    if (!rendered) {
        return false;
    }
    // Converting to RGBA32 fixes the byte order in memory, so alpha is the fourth byte of a pixel
    // on any platform.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!surface) {
        return false;
    }
    out.width = surface->w;
    out.height = surface->h;
    out.alpha.resize(size_t(out.width) * out.height);
    SDL_LockSurface(surface);
    for (int y = 0; y < out.height; ++y) {
        // Rows are stepped by pitch, because a surface row may be longer than width * 4 bytes.
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < out.width; ++x) {
            out.alpha[size_t(y) * out.width + x] = row[x * 4 + 3];
        }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return true;
}

} // namespace engine
