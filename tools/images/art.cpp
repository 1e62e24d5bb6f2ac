/*
 * Reads a line-based art description into an ArtBook and paints named items from it. LoadArt fills
 * the book with four kinds of entry: colours (one character, with an optional noise amount),
 * four-colour ramps, pictures, and items. A picture is rows of characters closed by 'end',
 * optionally drawn over a named base texture; an item is a picture plus an optional ramp. Every
 * malformed line throws runtime_error naming the file and line. PaintItem looks an item up and
 * draws each character from the base, the ramp or the colour table, adding grain seeded by the
 * item's name.
 */
#include "art.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "noise.h"

namespace img {

namespace {

// Every parse error goes through here, so its message reads "path:line: what".
[[noreturn]] void Fail(const std::string& where, const std::string& what)
{
    throw std::runtime_error(where + ": " + what);
}

std::vector<std::string> Words(const std::string& line)
{
    std::vector<std::string> out;
    // Everything from the first '#' on is dropped before splitting on whitespace, so "colour a
    // ff0000 # red" gives three words.
    std::istringstream in(line.substr(0, line.find('#')));
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

}  // namespace

void LoadArt(ArtBook& book, const std::string& path)
{
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        lineNo++;
        const std::string where = path + ":" + std::to_string(lineNo);
        std::vector<std::string> w = Words(line);
        if (w.empty()) continue;
        if (w[0] == "colour") {
            if ((w.size() != 3 && w.size() != 5) || w[1].size() != 1) Fail(where, "colour <char> <hex> [noise <n>]");
            Paint p{Hex(w[2]), 0};
            if (w.size() == 5) {
                if (w[3] != "noise") Fail(where, "expected 'noise'");
                // std::stof throws when the word is not a number.
                p.noise = std::stof(w[4]);
            }
            // A later line for the same character replaces the earlier one.
            book.colours[w[1][0]] = p;
        } else if (w[0] == "ramp") {
            if (w.size() != 6) Fail(where, "ramp <name> and four colours");
            book.ramps[w[1]] = {Hex(w[2]), Hex(w[3]), Hex(w[4]), Hex(w[5])};
        } else if (w[0] == "picture") {
            if (w.size() != 2 && !(w.size() == 4 && w[2] == "base")) Fail(where, "picture <name> [base <texture>]");
            Picture pic;
            if (w.size() == 4) pic.base = w[3];
            while (true) {
                // The picture reads its own rows and advances lineNo, so errors after it still
                // point at the right line.
                if (!std::getline(in, line)) Fail(where, "picture without 'end'");
                lineNo++;
                std::vector<std::string> r = Words(line);
                if (r.empty()) continue;
                if (r[0] == "end") break;
                // A row must be a single word, so rows cannot hold spaces or '#'.
                if (r.size() != 1) Fail(path + ":" + std::to_string(lineNo), "a picture row is one word");
                pic.rows.push_back(r[0]);
            }
            for (const std::string& r : pic.rows)
                if (r.size() != pic.rows[0].size()) Fail(where, "rows of picture " + w[1] + " differ in length");
            book.pictures[w[1]] = pic;
        } else if (w[0] == "item") {
            if (w.size() != 3 && w.size() != 4) Fail(where, "item <name> <picture> [<ramp>]");
            // The picture and ramp names are not checked here; PaintItem checks them when it
            // draws.
            book.items[w[1]] = {w[2], w.size() == 4 ? w[3] : ""};
        } else {
            Fail(where, "unknown statement '" + w[0] + "'");
        }
    }
}

const std::array<Rgba, 4>& RampOf(const ArtBook& book, std::string_view name)
{
    auto it = book.ramps.find(std::string(name));
    if (it == book.ramps.end()) throw std::runtime_error("no ramp '" + std::string(name) + "'");
    return it->second;
}

Rgba ColourOf(const ArtBook& book, char c)
{
    auto it = book.colours.find(c);
    if (it == book.colours.end()) throw std::runtime_error(std::string("no colour for '") + c + "'");
    return it->second.colour;
}

Image PaintItem(const ArtBook& book, const std::string& name, const BaseMaker& base)
{
    auto item = book.items.find(name);
    if (item == book.items.end()) throw std::runtime_error("no item '" + name + "'");
    auto pic = book.pictures.find(item->second.picture);
    if (pic == book.pictures.end()) throw std::runtime_error("no picture '" + item->second.picture + "'");
    const Picture& p = pic->second;
    // The width comes from the first row and the height from the row count.
    const int w = static_cast<int>(p.rows[0].size()), h = static_cast<int>(p.rows.size());

    Image under;
    if (!p.base.empty()) {
        under = base(p.base);
        if (under.w != w || under.h != h) throw std::runtime_error("base of '" + name + "' has another size");
    }
    Image out(w, h);
    // The grain of a colour differs per item, so two items drawn from one
    // picture do not share every speck.
    uint32_t seed = 0;
    // For the name "ab": 97, then 97 * 31 + 98 = 3105.
    for (char c : name) seed = seed * 31u + static_cast<uint8_t>(c);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            char c = p.rows[y][x];
            // A '.' shows the base only when the picture has one; otherwise it is looked up in the
            // colours like any other character.
            if (c == '.' && !p.base.empty()) {
                out.at(x, y) = under.at(x, y);
            } else if (c >= '1' && c <= '4') {
                if (item->second.ramp.empty()) throw std::runtime_error("item '" + name + "' needs a ramp");
                // The digits '1' to '4' select ramp entries 0 to 3.
                out.at(x, y) = RampOf(book, item->second.ramp)[c - '1'];
            } else {
                auto it = book.colours.find(c);
                if (it == book.colours.end())
                    throw std::runtime_error(std::string("picture '") + item->second.picture + "' uses '" + c +
                                             "', which has no colour");
                // Adding the character to the seed gives each colour its own speckle pattern. The
                // noise amount is scaled by 2r - 1.
                float n = it->second.noise * (2 * Rand01(x, y, seed + static_cast<uint8_t>(c)) - 1);
                out.at(x, y) = Shift(it->second.colour, n);
            }
        }
    return out;
}

}  // namespace img
