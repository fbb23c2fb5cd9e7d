// The window over the waveform screen that shows the design source: paged with PgUp and PgDn,
// resized with Up and Down, moved by its corner handle. It keeps its place between openings.
#pragma once

#include "common/graphics/ui.h"
#include "simulator/engine/dsn_text.h"

namespace orvex::simulator {

class DsnViewer {
  public:
    explicit DsnViewer(common::Ui& ui);

    // Shows the window until Esc or a right click.
    void Run(const DsnText& text);

  private:
    platform::Rect Frame() const;
    void Show(const DsnText& text);
    void Hide();
    void DrawLines(const DsnText& text);
    void Move();
    void Resize(platform::KeyCode first, const DsnText& text);

    common::Ui& ui_;
    DsnPage page_;
    int x1_, y1_;
    int lineCount_ = -1;  // of the text last shown
    common::SavedImage under_;
};

}  // namespace orvex::simulator
