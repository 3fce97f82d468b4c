/*
 * Builds every generated asset in memory and returns each as a relative output path with its
 * bytes; nothing is written to disk here. DrawSprites fills the Figure before DrawIcon and each
 * later drawing that is handed it. Cell pictures, help pages, the sample board and the vehicle
 * sheet are made only when track data is given. Indexed pictures share the sources' palette, the
 * desktop icons are RGBA, and the contact sheet and the docs sheets are RGB.
 */
#include "art.h"

namespace ralvo::art {

std::vector<OutputFile> GenerateAll(const std::string& artDir, const std::optional<TrackData>& data,
                                    const HelpFigures& figures) {
    const Sources src = LoadSources(artDir);
    Figure fig;
    DrawSprites(src, fig);
    const Image icon = DrawIcon(src, fig);
    if (data) DrawCells(src, *data, fig);

    std::vector<OutputFile> out;
    // A named picture that was left empty produces no file.
    for (const auto& [name, img] : NamedPictures(fig))
        if (!img->empty()) out.push_back({"assets/pictures/" + name + ".png", EncodeIndexedPng(*img, src.palette)});
    out.push_back({"assets/pictures/Icon.png", EncodeIndexedPng(icon, src.palette)});
    out.push_back({"assets/pictures/LabelFont.png", EncodeIndexedPng(DrawLabelFont(src), src.palette)});
    for (int size : kDesktopIconSizes) {
        std::vector<bool> transparent;
        const Image scaled = DesktopIcon(icon, size, transparent);
        out.push_back({"assets/icons/ralvo-" + std::to_string(size) + ".png", EncodeRgbaPng(scaled, transparent)});
    }
    for (const Wave& w : SynthesiseSounds(artDir + "/sounds.txt"))
        out.push_back({"assets/" + w.name + ".wav", EncodeWav(w)});
    out.push_back({"docs/contact-sheet.png", EncodeRgbPng(DrawContactSheet(src, fig, icon))});
    if (data) {
        for (const HelpPage& h : kHelpPages) {
            const std::string help = AssembleHelp(src, fig, icon, figures, h.page);
            out.push_back({std::string("assets/") + h.file, std::vector<uint8_t>(help.begin(), help.end())});
        }
        out.push_back({"docs/sample-board.png", EncodeRgbPng(DrawSampleBoard(src, *data, fig))});
        out.push_back({"docs/vehicle-headings.png", EncodeRgbPng(DrawVehicleSheet(src, *data, fig))});
    }
    return out;
}

}  // namespace ralvo::art
