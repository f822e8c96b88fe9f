// Bitmap-font generator: renders printable ASCII and Latin-1 from a TrueType font into one atlas page per
// resolution folder and writes its text description (BMFont format) beside it.
//
//   fontgen --font FILE.ttf --points N --out BUNDLE --name Common/Fonts/font --resolutions sd:1,hd:2,uhd:4
//           [--stamp FILE]

#include <ft2build.h>
#include FT_FREETYPE_H
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
// x and y stay 0 until pack() places the glyph; generate() fills the rest from FreeType, in whole
// pixels. coverage holds width * height alpha bytes, row by row without padding, so a blank glyph
// such as the space has an empty one.
struct Glyph
{
    unsigned int code;
    int x, y, width, height, xoffset, yoffset, xadvance;
    std::vector<unsigned char> coverage;
};

// Gives 95 ASCII and 96 Latin-1 codes, 191 in total, leaving out the control codes 127 to 159. The
// ascending order carries over to the packing and to the char lines of the description.
std::vector<unsigned int> characterCodes()
{
    std::vector<unsigned int> codes;
    for (unsigned int c = 32; c < 127; ++c)
        codes.push_back(c);
    for (unsigned int c = 160; c < 256; ++c)
        codes.push_back(c);
    return codes;
}

// Doubles from 1 until x is reached: 448 gives 512, 512 stays 512 and 0 gives 1. x must not exceed
// 2^31, or p would shift out to 0 and the loop would not end.
unsigned int nextPowerOfTwo(unsigned int x)
{
    unsigned int p = 1;
    while (p < x)
        p <<= 1;
    return p;
}

// rgba must hold width * height * 4 bytes, top row first.
bool writePNG(const std::filesystem::path& path, int width, int height, const std::vector<unsigned char>& rgba)
{
    FILE* pFile = std::fopen(path.c_str(), "wb");
    if (!pFile)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point, so a failure in the calls below ends
    // in this branch, which frees the structures and closes the file.
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        std::fclose(pFile);
        return false;
    }
    png_init_io(png, pFile);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(&rgba[static_cast<size_t>(y) * width * 4]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes the buffered bytes, so a full disk may show up only here.
    return std::fclose(pFile) == 0;
}

// Places the glyphs in rows of the atlas width (1 pixel apart); returns the height used.
int pack(std::vector<Glyph>& glyphs, int atlasWidth)
{
    // Starting at 1 leaves an empty pixel along the left and top edges.
    int x = 1, y = 1, rowHeight = 0;
    for (Glyph& g : glyphs)
    {
        // The extra 1 keeps a free pixel at the right edge: in a 512 atlas at x = 490, a width of
        // 21 fits (512) and 22 wraps (513). The position is not tested again after a wrap, so a
        // glyph may be at most atlasWidth - 2 wide.
        if (x + g.width + 1 > atlasWidth)
        {
            x = 1;
            y += rowHeight + 1;
            rowHeight = 0;
        }
        g.x = x;
        g.y = y;
        x += g.width + 1;
        rowHeight = std::max(rowHeight, g.height);
    }
    return y + rowHeight + 1;
}

// base is the output path without an extension; ".png" and ".fnt" are appended to its file name.
// The face keeps the size set here until the next call sets another.
bool generate(FT_Face face, int pixels, const std::filesystem::path& base)
{
    if (FT_Set_Pixel_Sizes(face, 0, pixels))
        return false;
    // FreeType gives these metrics in 1/64 pixel, so the shift drops the fraction: 1216 >> 6 is
    // 19.
    const int ascender = static_cast<int>(face->size->metrics.ascender >> 6);
    const int lineHeight = static_cast<int>(face->size->metrics.height >> 6);
    std::vector<Glyph> glyphs;
    for (unsigned int code : characterCodes())
    {
        // A character that fails to load is left out and does not fail the run; the chars count
        // below is taken from the glyphs kept. A code the font lacks still loads, as the font's
        // missing-glyph shape.
        if (FT_Load_Char(face, code, FT_LOAD_RENDER))
            continue;
        // The slot is reused by the next FT_Load_Char, so the bitmap has to be copied out within
        // this pass.
        const FT_GlyphSlot slot = face->glyph;
        // yoffset runs down from the top of the line: with an ascender of 19 and a bitmap top 14
        // above the baseline it is 5.
        Glyph g{code,
                0,
                0,
                static_cast<int>(slot->bitmap.width),
                static_cast<int>(slot->bitmap.rows),
                slot->bitmap_left,
                ascender - slot->bitmap_top,
                static_cast<int>(slot->advance.x >> 6),
                {}};
        // A bitmap row takes pitch bytes, which can be more than its width; copying column by
        // column drops that padding.
        for (int row = 0; row < g.height; ++row)
            for (int col = 0; col < g.width; ++col)
                g.coverage.push_back(slot->bitmap.buffer[row * slot->bitmap.pitch + col]);
        glyphs.push_back(std::move(g));
    }
    // 32 pixels give 448 and so an atlas 512 wide.
    const int atlasWidth = static_cast<int>(nextPowerOfTwo(static_cast<unsigned int>(pixels * 14)));
    // pack() also sets x and y in the glyphs, so it must run before the copy and the char lines
    // below, which read them.
    const int atlasHeight = static_cast<int>(nextPowerOfTwo(static_cast<unsigned int>(pack(glyphs, atlasWidth))));
    std::vector<unsigned char> rgba(static_cast<size_t>(atlasWidth) * atlasHeight * 4, 0);
    for (const Glyph& g : glyphs)
        for (int row = 0; row < g.height; ++row)
            for (int col = 0; col < g.width; ++col)
            {
                unsigned char* p = &rgba[(static_cast<size_t>(g.y + row) * atlasWidth + g.x + col) * 4];
                // The colour is plain white and the glyph's shape lies in the alpha byte alone.
                p[0] = p[1] = p[2] = 255;
                p[3] = g.coverage[static_cast<size_t>(row) * g.width + col];
            }

    // fopen creates no folders, so they must exist before the image is written.
    std::filesystem::create_directories(base.parent_path());
    const std::string imageName = base.filename().string() + ".png";
    if (!writePNG(base.parent_path() / imageName, atlasWidth, atlasHeight, rgba))
        return false;

    std::ostringstream fnt;
    fnt << "info face=\"" << face->family_name << "\" size=" << pixels
        << " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=1,1\n";
    fnt << "common lineHeight=" << lineHeight << " base=" << ascender << " scaleW=" << atlasWidth
        << " scaleH=" << atlasHeight << " pages=1 packed=0\n";
    fnt << "page id=0 file=\"" << imageName << "\"\n";
    fnt << "chars count=" << glyphs.size() << "\n";
    for (const Glyph& g : glyphs)
        fnt << "char id=" << g.code << " x=" << g.x << " y=" << g.y << " width=" << g.width << " height=" << g.height
            << " xoffset=" << g.xoffset << " yoffset=" << g.yoffset << " xadvance=" << g.xadvance
            << " page=0 chnl=15\n";
    // Kerning is written for these six pairs alone, even where the font gives 0, so the count
    // matches the lines.
    const std::pair<char, char> pairs[] = {{'A', 'V'}, {'A', 'T'}, {'T', 'o'}, {'V', 'a'}, {'L', 'T'}, {'Y', 'o'}};
    fnt << "kernings count=" << std::size(pairs) << "\n";
    for (const auto& [first, second] : pairs)
    {
        FT_Vector kerning{0, 0};
        FT_Get_Kerning(face, FT_Get_Char_Index(face, first), FT_Get_Char_Index(face, second), FT_KERNING_DEFAULT,
                       &kerning);
        fnt << "kerning first=" << int(first) << " second=" << int(second) << " amount=" << (kerning.x >> 6) << "\n";
    }
    std::ofstream out(base.parent_path() / (base.filename().string() + ".fnt"), std::ios::binary);
    out << fnt.str();
    return static_cast<bool>(out);
}

std::map<std::string, std::string> parseArguments(int argc, char** argv)
{
    std::map<std::string, std::string> args;
    // Takes the arguments as name and value pairs. A last name without a value is dropped, so
    // main() reports it as missing if it is required; a repeated name keeps its last value.
    for (int i = 1; i + 1 < argc; i += 2)
        args[argv[i]] = argv[i + 1];
    return args;
}
} // namespace

int main(int argc, char** argv)
{
    std::map<std::string, std::string> args = parseArguments(argc, argv);
    for (const char* szRequired : {"--font", "--points", "--out", "--name", "--resolutions"})
        if (!args.count(szRequired))
        {
            std::fprintf(stderr, "fontgen: missing %s\n", szRequired);
            return 2;
        }
    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library) || FT_New_Face(library, args["--font"].c_str(), 0, &face))
    {
        std::fprintf(stderr, "fontgen: cannot open %s\n", args["--font"].c_str());
        return 1;
    }
    const int points = std::stoi(args["--points"]);
    std::stringstream resolutions(args["--resolutions"]);
    std::string entry;
    int status = 0;
    // With 32 points, "hd:2" renders at 64 pixels into the folder hd; an entry without a colon is
    // all folder and has scale 1.
    while (std::getline(resolutions, entry, ','))
    {
        const size_t colon = entry.find(':');
        const std::string folder = entry.substr(0, colon);
        const int scale = colon == std::string::npos ? 1 : std::stoi(entry.substr(colon + 1));
        const std::filesystem::path base = std::filesystem::path(args["--out"]) / folder / args["--name"];
        // A failed resolution sets the status but does not stop the ones after it.
        if (!generate(face, points * scale, base))
        {
            std::fprintf(stderr, "fontgen: cannot write %s\n", base.c_str());
            status = 1;
        }
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    // The stamp is written only when no resolution failed, so its presence can stand for a
    // complete set.
    if (status == 0 && args.count("--stamp"))
        std::ofstream(args["--stamp"]) << "fonts\n";
    return status;
}
