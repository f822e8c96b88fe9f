#include "sg2d/platform/linux/SGFreeTypeFont.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <map>
#include <mutex>
#include <strings.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace sg2d
{
namespace
{
// The fonts the game names, and the free fonts (fontconfig family and style) that stand in for them.
struct FontStandIn
{
    const char* szName;
    const char* szFamily;
    const char* szStyle;
};

const FontStandIn kStandIns[] = {
    {"Helvetica", "DejaVu Sans", "Book"},
    {"Helvetica-Bold", "DejaVu Sans", "Bold"},
    {"Arial", "DejaVu Sans", "Book"},
    {"ArialMT", "DejaVu Sans", "Book"},
    {"Arial-BoldMT", "DejaVu Sans", "Bold"},
    {"MarkerFelt-Wide", "DejaVu Sans", "Bold"},
    // The game's font for Chinese texts.
    {"DINPro-Bold", "WenQuanYi Micro Hei", nullptr},
};

const char* const kMarkerFelt = "MarkerFelt-Wide";
const FontStandIn kSystemFont = {"", "DejaVu Sans", "Book"};
// Characters the chosen font lacks are drawn from this face.
const FontStandIn kFallbackFont = {"", "WenQuanYi Micro Hei", nullptr};

// FreeType's library object is shared; opening and closing faces must not overlap.
std::mutex s_freeTypeMutex;

FT_Library Library()
{
    static FT_Library s_library = []()
    {
        FT_Library library = nullptr;
        FT_Init_FreeType(&library);
        return library;
    }();
    return s_library;
}

std::string FcText(FcPattern* pPattern, const char* szObject)
{
    FcChar8* pValue = nullptr;
    if (FcPatternGetString(pPattern, szObject, 0, &pValue) != FcResultMatch || pValue == nullptr)
        return "";
    return reinterpret_cast<const char*>(pValue);
}

// Whether one of the font's family names is the one asked for: a font names its family in several languages, and
// fontconfig lists first the name in the language of the environment's locale ("文泉驿微米黑" under zh_CN).
bool HasFamily(FcPattern* pFont, const std::string& strFamily)
{
    FcChar8* pValue = nullptr;
    for (int i = 0; FcPatternGetString(pFont, FC_FAMILY, i, &pValue) == FcResultMatch; ++i)
        if (pValue != nullptr && strcasecmp(reinterpret_cast<const char*>(pValue), strFamily.c_str()) == 0)
            return true;
    return false;
}

// The file fontconfig matches for the pattern, only when it really is the family asked for (fontconfig always
// answers with some font).
std::string MatchFile(FcPattern* pPattern, const std::string& strFamily, const std::string& strName)
{
    std::lock_guard<std::mutex> lock(s_freeTypeMutex);
    // Fontconfig's default configuration is made on first use and freed only by FcFini: free it at exit.
    static const bool s_bFinishAtExit = std::atexit(FcFini) == 0;
    (void)s_bFinishAtExit;
    FcConfigSubstitute(nullptr, pPattern, FcMatchPattern);
    FcDefaultSubstitute(pPattern);
    FcResult result = FcResultNoMatch;
    FcPattern* pMatch = FcFontMatch(nullptr, pPattern, &result);
    std::string strFile;
    if (pMatch)
    {
        const bool bSameFamily = HasFamily(pMatch, strFamily);
        const bool bSameName = !strName.empty() && FcText(pMatch, FC_POSTSCRIPT_NAME) == strName;
        if (bSameFamily || bSameName)
            strFile = FcText(pMatch, FC_FILE);
        FcPatternDestroy(pMatch);
    }
    FcPatternDestroy(pPattern);
    return strFile;
}

std::string StandInFile(const FontStandIn& standIn)
{
    FcPattern* pPattern = FcPatternCreate();
    FcPatternAddString(pPattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(standIn.szFamily));
    if (standIn.szStyle)
        FcPatternAddString(pPattern, FC_STYLE, reinterpret_cast<const FcChar8*>(standIn.szStyle));
    return MatchFile(pPattern, standIn.szFamily, "");
}

// A font file mapped once for all its open faces: each size of a font is a face of its own, and faces that mapped
// the file each (FreeType's own way) each held the pages they read, the same glyphs many times over for the large
// fallback font. Unmapped when its last face closes.
struct SMappedFile
{
    void* pBytes = nullptr;
    size_t uSize = 0;
    int nFaces = 0;
};

std::map<std::string, SMappedFile>& MappedFiles()
{
    static std::map<std::string, SMappedFile> s_files;
    return s_files;
}

// The file's bytes, mapped read-only, now counted for one more face; null when it cannot be read. Called with the
// mutex held.
const SMappedFile* MapFile(const std::string& strFile)
{
    SMappedFile& mapped = MappedFiles()[strFile];
    if (mapped.pBytes == nullptr)
    {
        const int nFile = open(strFile.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat info = {};
        void* pBytes = MAP_FAILED;
        if (nFile >= 0 && fstat(nFile, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
            pBytes = mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, nFile, 0);
        if (nFile >= 0)
            close(nFile);
        if (pBytes == MAP_FAILED)
        {
            MappedFiles().erase(strFile);
            return nullptr;
        }
        mapped.pBytes = pBytes;
        mapped.uSize = static_cast<size_t>(info.st_size);
    }
    ++mapped.nFaces;
    return &mapped;
}

// One face of the file fewer. Called with the mutex held.
void UnmapFile(const std::string& strFile)
{
    auto found = MappedFiles().find(strFile);
    if (found == MappedFiles().end() || --found->second.nFaces > 0)
        return;
    munmap(found->second.pBytes, found->second.uSize);
    MappedFiles().erase(found);
}

// Opened faces stay open while a font uses them and, a few of them, after: labels make a font for every text they
// draw, and opening a face (a large one for the fallback) costs far more than drawing a line.
struct SCachedFace
{
    FT_Face face = nullptr;
    int nUsers = 0;
};
constexpr size_t kKeptFaces = 16;

std::map<std::pair<std::string, int>, SCachedFace>& FaceCache()
{
    static std::map<std::pair<std::string, int>, SCachedFace> s_faces;
    return s_faces;
}

// Closes the faces no font uses once more than a few are kept. Called with the mutex held.
void TrimFaces()
{
    auto& faces = FaceCache();
    for (auto it = faces.begin(); it != faces.end() && faces.size() > kKeptFaces;)
    {
        if (it->second.nUsers > 0)
        {
            ++it;
            continue;
        }
        FT_Done_Face(it->second.face);
        UnmapFile(it->first.first);
        it = faces.erase(it);
    }
}

// A face of the file's mapped bytes at the size; null when the file is no font FreeType reads. Called with the
// mutex held.
FT_Face NewFace(const std::string& strFile, int nPixelSize)
{
    const SMappedFile* pMapped = Library() != nullptr ? MapFile(strFile) : nullptr;
    if (pMapped == nullptr)
        return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(Library(), static_cast<const FT_Byte*>(pMapped->pBytes),
                           static_cast<FT_Long>(pMapped->uSize), 0, &face) != 0)
        face = nullptr;
    else if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(nPixelSize)) != 0)
    {
        FT_Done_Face(face);
        face = nullptr;
    }
    if (face == nullptr)
        UnmapFile(strFile);
    return face;
}

FT_Face OpenFace(const std::string& strFile, int nPixelSize)
{
    if (strFile.empty())
        return nullptr;
    std::lock_guard<std::mutex> lock(s_freeTypeMutex);
    SCachedFace& cached = FaceCache()[{strFile, nPixelSize}];
    if (cached.face == nullptr)
    {
        FT_Face face = NewFace(strFile, nPixelSize);
        if (face == nullptr)
        {
            FaceCache().erase({strFile, nPixelSize});
            return nullptr;
        }
        cached.face = face;
    }
    ++cached.nUsers;
    FT_Face face = cached.face;
    TrimFaces();
    return face;
}

void CloseFace(FT_Face face)
{
    for (auto& [key, cached] : FaceCache())
        if (cached.face == face)
        {
            --cached.nUsers;
            break;
        }
    TrimFaces();
}

// Fontconfig's answers by name: matching is slow and its answer does not change while the game runs.
std::string CachedFile(const std::string& strKey, const std::function<std::string()>& match)
{
    static std::map<std::string, std::string> s_files;
    {
        std::lock_guard<std::mutex> lock(s_freeTypeMutex);
        auto found = s_files.find(strKey);
        if (found != s_files.end())
            return found->second;
    }
    const std::string strFile = match();
    std::lock_guard<std::mutex> lock(s_freeTypeMutex);
    s_files[strKey] = strFile;
    return strFile;
}
} // namespace

struct SGFreeTypeFont::Impl
{
    FT_Face face = nullptr;
    // The fallback face opens when the main face first lacks a character: a large face held open by every font
    // would take memory for text that never needs it.
    std::string strFallbackFile;
    int nPixelSize = 0;
    mutable FT_Face fallback = nullptr;
    mutable bool bFallbackOpened = false;
    mutable std::unordered_map<char32_t, float> advances;

    ~Impl()
    {
        std::lock_guard<std::mutex> lock(s_freeTypeMutex);
        if (fallback)
            CloseFace(fallback);
        if (face)
            CloseFace(face);
    }

    // The face that has the character (the main one when neither has it) and the glyph's index there.
    FT_Face faceFor(char32_t c, FT_UInt& uGlyph) const
    {
        uGlyph = FT_Get_Char_Index(face, c);
        if (uGlyph != 0)
            return face;
        if (!bFallbackOpened && !strFallbackFile.empty())
            fallback = OpenFace(strFallbackFile, nPixelSize);
        bFallbackOpened = true;
        if (fallback == nullptr)
            return face;
        const FT_UInt uFallbackGlyph = FT_Get_Char_Index(fallback, c);
        if (uFallbackGlyph == 0)
            return face;
        uGlyph = uFallbackGlyph;
        return fallback;
    }
};

SGFreeTypeFont::SGFreeTypeFont(std::unique_ptr<Impl> pImpl, const std::string& strFile)
    : m_pImpl(std::move(pImpl)), m_strFile(strFile)
{
}

SGFreeTypeFont::~SGFreeTypeFont() = default;

std::string SGFreeTypeFont::fontNameFromPath(const char* szFontName)
{
    std::string strName = szFontName ? szFontName : "";
    const size_t nSlash = strName.rfind('/');
    if (nSlash == std::string::npos)
        return strName;
    strName.erase(0, nSlash + 1);
    const size_t nDot = strName.rfind('.');
    if (nDot != std::string::npos)
        strName.erase(nDot);
    return strName;
}

std::string SGFreeTypeFont::fileForName(const std::string& strName)
{
    if (strName.empty())
        return "";
    for (const FontStandIn& standIn : kStandIns)
        if (strName == standIn.szName)
            return StandInFile(standIn);
    FcPattern* pPattern = FcNameParse(reinterpret_cast<const FcChar8*>(strName.c_str()));
    if (pPattern == nullptr)
        return "";
    const std::string strFamily = FcText(pPattern, FC_FAMILY);
    return MatchFile(pPattern, strFamily, strName);
}

std::unique_ptr<SGFreeTypeFont> SGFreeTypeFont::create(const char* szFontName, int nPixelSize)
{
    if (nPixelSize <= 0)
        return nullptr;
    const std::string strName = fontNameFromPath(szFontName);
    const std::string strFile = CachedFile("name:" + strName,
                                           [&strName]()
                                           {
                                               std::string strMatch = fileForName(strName);
                                               if (strMatch.empty())
                                                   strMatch = fileForName(kMarkerFelt);
                                               if (strMatch.empty())
                                                   strMatch = StandInFile(kSystemFont);
                                               return strMatch;
                                           });
    auto pImpl = std::make_unique<Impl>();
    pImpl->face = OpenFace(strFile, nPixelSize);
    if (pImpl->face == nullptr)
        return nullptr;
    const std::string strFallback = CachedFile("fallback", [] { return StandInFile(kFallbackFont); });
    if (strFallback != strFile)
        pImpl->strFallbackFile = strFallback;
    pImpl->nPixelSize = nPixelSize;
    return std::unique_ptr<SGFreeTypeFont>(new SGFreeTypeFont(std::move(pImpl), strFile));
}

bool SGFreeTypeFont::hasFallbackOpen() const
{
    return m_pImpl->fallback != nullptr;
}

float SGFreeTypeFont::advance(char32_t c) const
{
    auto found = m_pImpl->advances.find(c);
    if (found != m_pImpl->advances.end())
        return found->second;
    FT_UInt uGlyph = 0;
    FT_Face face = m_pImpl->faceFor(c, uGlyph);
    float fAdvance = 0.0f;
    if (FT_Load_Glyph(face, uGlyph, FT_LOAD_DEFAULT) == 0)
        fAdvance = static_cast<float>(face->glyph->advance.x) / 64.0f;
    m_pImpl->advances[c] = fAdvance;
    return fAdvance;
}

float SGFreeTypeFont::kerning(char32_t left, char32_t right) const
{
    FT_UInt uLeft = 0;
    FT_UInt uRight = 0;
    FT_Face leftFace = m_pImpl->faceFor(left, uLeft);
    FT_Face rightFace = m_pImpl->faceFor(right, uRight);
    FT_Vector delta = {0, 0};
    if (leftFace != rightFace || !FT_HAS_KERNING(leftFace) ||
        FT_Get_Kerning(leftFace, uLeft, uRight, FT_KERNING_DEFAULT, &delta) != 0)
        return 0.0f;
    return static_cast<float>(delta.x) / 64.0f;
}

float SGFreeTypeFont::lineHeight() const
{
    return static_cast<float>(m_pImpl->face->size->metrics.height) / 64.0f;
}

float SGFreeTypeFont::ascender() const
{
    return static_cast<float>(m_pImpl->face->size->metrics.ascender) / 64.0f;
}

float SGFreeTypeFont::descender() const
{
    return -static_cast<float>(m_pImpl->face->size->metrics.descender) / 64.0f;
}

void SGFreeTypeFont::drawLine(const std::u32string& text, float fX, float fBaseline, unsigned char* pPixels, int nWidth,
                              int nHeight) const
{
    float fPen = fX;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (i > 0)
            fPen += kerning(text[i - 1], text[i]);
        FT_UInt uGlyph = 0;
        FT_Face face = m_pImpl->faceFor(text[i], uGlyph);
        if (FT_Load_Glyph(face, uGlyph, FT_LOAD_RENDER) != 0)
            continue;
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        const int nLeft = static_cast<int>(std::lround(fPen)) + slot->bitmap_left;
        const int nTop = static_cast<int>(std::lround(fBaseline)) - slot->bitmap_top;
        for (unsigned int nRow = 0; nRow < bitmap.rows && bitmap.pixel_mode == FT_PIXEL_MODE_GRAY; ++nRow)
        {
            const int y = nTop + static_cast<int>(nRow);
            for (unsigned int nCol = 0; nCol < bitmap.width && y >= 0 && y < nHeight; ++nCol)
            {
                const int x = nLeft + static_cast<int>(nCol);
                if (x < 0 || x >= nWidth)
                    continue;
                const unsigned int nCover = bitmap.buffer[static_cast<long>(nRow) * bitmap.pitch + nCol];
                unsigned char* pPixel = pPixels + (static_cast<size_t>(y) * nWidth + x) * 4;
                // White "over" what is there: premultiplied, all four channels carry the same value.
                const unsigned int nValue = nCover + pPixel[3] * (255 - nCover) / 255;
                std::fill(pPixel, pPixel + 4, static_cast<unsigned char>(nValue));
            }
        }
        fPen += advance(text[i]);
    }
}
} // namespace sg2d
