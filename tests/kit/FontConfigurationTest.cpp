// The font configuration kit loads at start picks the same font files, and
// renders them with the same settings, as fontconfig's own initialisation:
// the families the app draws, the generic families and the metric-compatible
// names the desktop's aliases resolve.
#include "kit/ui/FontConfiguration.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

struct ConfigDeleter {
    void operator()(FcConfig *config) const { FcConfigDestroy(config); }
};
using Config = std::unique_ptr<FcConfig, ConfigDeleter>;

// What a match for a family at a pixel size in a configuration comes to: the
// file, and every setting a font engine takes from it.
std::string matched(FcConfig *config, const char *family, int weight, double pixelSize)
{
    FcPattern *pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, weight);
    FcPatternAddDouble(pattern, FC_PIXEL_SIZE, pixelSize);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern *match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match)
        return "no match";
    FcObjectSet *objects = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_FAMILY, FC_STYLE, FC_ANTIALIAS, FC_HINTING, FC_HINT_STYLE,
        FC_AUTOHINT, FC_RGBA, FC_LCD_FILTER, FC_EMBOLDEN, FC_EMBEDDED_BITMAP, FC_PIXEL_SIZE, nullptr);
    FcPattern *shown = FcPatternFilter(match, objects);
    FcChar8 *text = FcNameUnparse(shown);
    const std::string out = text ? reinterpret_cast<const char *>(text) : "";
    FcStrFree(text);
    FcPatternDestroy(shown);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(match);
    return out;
}

TEST(FontConfiguration, MatchesAndRendersAsFontconfigsOwnInitialisation)
{
    const Config own(FcInitLoadConfigAndFonts());
    const Config kits(kit::FontConfiguration::systemConfiguration());
    ASSERT_TRUE(own);
    ASSERT_TRUE(kits);

    struct Request {
        const char *family;
        int weight;
        double pixelSize;
    };
    const Request requests[] = {
        { "DejaVu Sans", FC_WEIGHT_BOLD, 10 },
        { "DejaVu Sans", FC_WEIGHT_BOLD, 20 },
        { "DejaVu Sans", FC_WEIGHT_REGULAR, 13 },
        { "DejaVu Sans", FC_WEIGHT_REGULAR, 6 },
        { "sans-serif", FC_WEIGHT_REGULAR, 15 },
        { "serif", FC_WEIGHT_BOLD, 15 },
        { "monospace", FC_WEIGHT_REGULAR, 12 },
        { "Arial", FC_WEIGHT_REGULAR, 14 },
        { "Helvetica", FC_WEIGHT_BOLD, 14 },
    };
    for (const Request &r : requests) {
        SCOPED_TRACE(std::string(r.family) + " " + std::to_string(r.weight) + " " + std::to_string(r.pixelSize));
        const std::string expected = matched(own.get(), r.family, r.weight, r.pixelSize);
        EXPECT_NE(expected, "no match");
        EXPECT_EQ(matched(kits.get(), r.family, r.weight, r.pixelSize), expected);
    }

    // The same fonts are known.
    EXPECT_EQ(FcConfigGetFonts(kits.get(), FcSetSystem)->nfont, FcConfigGetFonts(own.get(), FcSetSystem)->nfont);
}

} // namespace
