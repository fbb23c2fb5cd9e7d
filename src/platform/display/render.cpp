#include "platform/display/render.h"

#include <algorithm>
#include <array>

#include "platform/display/font.h"

namespace orvex::platform {
namespace {

constexpr std::array<std::uint32_t, 16> kTextColours{
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// The driver's arrow: the screen mask keeps the picture, the cursor mask then inverts it.
constexpr std::array<std::uint16_t, 32> kArrowCursor{
    0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF, 0x007F, 0x003F, 0x001F, 0x01FF,
    0x10FF, 0x30FF, 0xF87F, 0xF87F, 0xFC3F, 0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00,
    0x7E00, 0x7F00, 0x7F80, 0x7C00, 0x6C00, 0x4600, 0x0600, 0x0300, 0x0300, 0x0000,
};

// The driver's text cursor when the program defines none: the cell's colours inverted.
constexpr std::uint16_t kDefaultScreenMask = 0x77FF;
constexpr std::uint16_t kDefaultCursorMask = 0x7700;

bool MouseShown(const ScreenSnapshot& snapshot) {
    return snapshot.mouse.present != 0 && snapshot.mouse.showCount >= 0;
}

int TextRows(const ScreenSnapshot& snapshot) {
    int rows = snapshot.text.rows;
    return rows == 43 || rows == 50 ? rows : 25;
}

void DrawCell(const ScreenSnapshot& snapshot, BlinkPhase phase, int column, int row, ScreenImage& image) {
    const auto& text = snapshot.text;
    const TextFont& font = FontForRows(TextRows(snapshot));
    detail::SharedCell cell = ShownCell(snapshot, column, row);
    CellLook look = LookOf(cell.attribute, text.monochrome != 0);
    std::uint32_t ink = kTextColours[static_cast<std::size_t>(look.foreground)];
    std::uint32_t paper = kTextColours[static_cast<std::size_t>(look.background)];
    bool visible = !look.blink || phase.charactersShown;
    bool cursor =
        phase.cursorShown && text.cursorVisible != 0 && column == text.cursorX && row == text.cursorY;
    for (int y = 0; y < font.height; ++y) {
        std::uint8_t bits = visible ? font.Row(cell.character, y) : 0;
        if (look.underline && y == font.height - 1) bits = 0xFF;
        // The PC's cursor is the cell's last two scan lines.
        if (cursor && y >= font.height - 2) bits = 0xFF;
        std::uint32_t* out = &image.pixels[image.Index(column * font.width, row * font.height + y)];
        for (int x = 0; x < font.width; ++x)
            out[x] = (bits & (0x80 >> x)) ? ink : paper;
    }
}

void RenderText(const ScreenSnapshot& snapshot, BlinkPhase phase, ScreenImage& image) {
    int rows = TextRows(snapshot);
    const TextFont& font = FontForRows(rows);
    image.width = detail::kTextColumns * font.width;
    image.height = rows * font.height;
    image.pixels.assign(image.Size(), 0);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < detail::kTextColumns; ++column)
            DrawCell(snapshot, phase, column, row, image);
}

void RenderGraphics(const ScreenSnapshot& snapshot, ScreenImage& image) {
    const auto& graphics = snapshot.graphics;
    image.width = std::clamp<int>(graphics.width, 1, detail::kFrameWidth);
    image.height = std::clamp<int>(graphics.height, 1, detail::kFrameHeight);
    image.pixels.assign(image.Size(), 0);

    // Palette entries are 8 bits a channel; a palette that was never set shows the PC's colours.
    std::array<std::uint32_t, 16> colours = kTextColours;
    if (std::any_of(graphics.palette.begin(), graphics.palette.end(),
                    [](std::uint8_t v) { return v != 0; })) {
        for (std::size_t i = 0; i < colours.size(); ++i)
            colours[i] = (static_cast<std::uint32_t>(graphics.palette[3 * i]) << 16) |
                         (graphics.palette[3 * i + 1] << 8) | graphics.palette[3 * i + 2];
    }
    auto index = [&](int x, int y) {
        return static_cast<std::uint8_t>(
            graphics.pixels[static_cast<std::size_t>(y) * detail::kFrameWidth + static_cast<std::size_t>(x)] &
            0x0F);
    };
    const auto& mouse = snapshot.mouse;
    const auto& masks = mouse.ownGraphicsCursor ? mouse.graphicsCursor : kArrowCursor;
    int left = mouse.x - (mouse.ownGraphicsCursor ? mouse.hotX : 0);
    int top = mouse.y - (mouse.ownGraphicsCursor ? mouse.hotY : 0);
    bool cursor = MouseShown(snapshot);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            std::uint8_t value = index(x, y);
            int cx = x - left, cy = y - top;
            if (cursor && cx >= 0 && cx < 16 && cy >= 0 && cy < 16) {
                std::uint16_t bit = static_cast<std::uint16_t>(0x8000 >> cx);
                if (!(masks[static_cast<std::size_t>(cy)] & bit)) value = 0;
                if (masks[16 + static_cast<std::size_t>(cy)] & bit) value ^= 0x0F;
            }
            image.pixels[image.Index(x, y)] = colours[value];
        }
    }
}

}  // namespace

detail::SharedCell ShownCell(const ScreenSnapshot& snapshot, int column, int row) {
    const auto& text = snapshot.text;
    detail::SharedCell cell =
        text.cells[static_cast<std::size_t>(row) * detail::kTextColumns + static_cast<std::size_t>(column)];
    const auto& mouse = snapshot.mouse;
    if (MouseShown(snapshot) && mouse.x / 8 == column && mouse.y / 8 == row) {
        bool own = mouse.textCursorSoftware != 0;
        std::uint16_t screenMask = own ? mouse.textScreenMask : kDefaultScreenMask;
        std::uint16_t cursorMask = own ? mouse.textCursorMask : kDefaultCursorMask;
        auto word = static_cast<std::uint16_t>((cell.attribute << 8) | cell.character);
        word = static_cast<std::uint16_t>((word & screenMask) ^ cursorMask);
        cell = {static_cast<std::uint8_t>(word & 0xFF), static_cast<std::uint8_t>(word >> 8)};
    }
    return cell;
}

CellLook LookOf(std::uint8_t attribute, bool monochrome) {
    CellLook look;
    look.blink = (attribute & 0x80) != 0;
    int foreground = attribute & 0x0F, background = (attribute >> 4) & 0x07;
    if (!monochrome) {
        look.foreground = foreground;
        look.background = background;
        return look;
    }
    // A monochrome adapter knows normal, bright, underlined, reverse and invisible.
    bool bright = (foreground & 0x08) != 0;
    if (background == 7 && (foreground & 0x07) == 0) {
        look.foreground = 0;
        look.background = 7;
    } else if ((foreground & 0x07) == 0) {
        look.foreground = 0;
        look.background = 0;
    } else {
        look.foreground = bright ? 15 : 7;
        look.background = 0;
        look.underline = (foreground & 0x07) == 1;
    }
    return look;
}

std::uint32_t TextColour(int colour) {
    return kTextColours[static_cast<std::size_t>(colour & 0x0F)];
}

void RenderScreen(const ScreenSnapshot& snapshot, BlinkPhase phase, ScreenImage& image) {
    if (snapshot.graphics.active) {
        RenderGraphics(snapshot, image);
    } else {
        RenderText(snapshot, phase, image);
    }
}

MousePoint MouseUnitsAt(const ScreenSnapshot& snapshot, int imageX, int imageY) {
    if (snapshot.graphics.active) return {imageX, imageY};
    const TextFont& font = FontForRows(TextRows(snapshot));
    return {imageX * 8 / font.width, imageY * 8 / font.height};
}

PictureArea PlacePicture(int windowWidth, int windowHeight, int width, int height) {
    int scale = std::min(windowWidth / width, windowHeight / height);
    int w = width * scale, h = height * scale;
    if (scale < 1) {
        if (static_cast<long>(windowWidth) * height <= static_cast<long>(windowHeight) * width) {
            w = windowWidth;
            h = std::max(1, windowWidth * height / width);
        } else {
            h = windowHeight;
            w = std::max(1, windowHeight * width / height);
        }
    }
    return {(windowWidth - w) / 2, (windowHeight - h) / 2, w, h};
}

std::vector<PictureArea> RenderBlinking(const ScreenSnapshot& snapshot, BlinkPhase phase,
                                        ScreenImage& image) {
    std::vector<PictureArea> areas;
    if (snapshot.graphics.active) return areas;
    const auto& text = snapshot.text;
    int rows = TextRows(snapshot);
    const TextFont& font = FontForRows(rows);
    if (image.width != detail::kTextColumns * font.width || image.height != rows * font.height) return areas;
    auto blinks = [&](int column, int row) {
        if (text.cursorVisible && column == text.cursorX && row == text.cursorY) return true;
        return (ShownCell(snapshot, column, row).attribute & 0x80) != 0;
    };
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < detail::kTextColumns; ++column) {
            if (!blinks(column, row)) continue;
            int first = column;
            while (column < detail::kTextColumns && blinks(column, row))
                DrawCell(snapshot, phase, column++, row, image);
            areas.push_back(
                {first * font.width, row * font.height, (column - first) * font.width, font.height});
        }
    }
    return areas;
}

bool HasBlink(const ScreenSnapshot& snapshot) {
    if (snapshot.graphics.active) return false;
    if (snapshot.text.cursorVisible) return true;
    std::size_t count = static_cast<std::size_t>(TextRows(snapshot)) * detail::kTextColumns;
    return std::any_of(snapshot.text.cells.begin(), snapshot.text.cells.begin() + static_cast<long>(count),
                       [](const detail::SharedCell& cell) { return (cell.attribute & 0x80) != 0; });
}

}  // namespace orvex::platform
