// The main window's status bar: four parts whose right edges lie at 100, 170 and 430 pixels,
// the fourth running to a fifth at the right end, which shows the speed or the pause.
#pragma once

#include <QStatusBar>

#include <array>

class QLabel;

namespace tolvex {

class StatusBar : public QStatusBar {
    Q_OBJECT
  public:
    static constexpr int part_count = 5;
    static constexpr int speed_part = 4;

    explicit StatusBar(QWidget* parent);

    void set_part(int part, const QString& text);
    QString part(int part) const;

    // A note over the whole bar for a few seconds, as wide as it needs: the parts are too
    // narrow for a sentence.
    void show_note(const QString& text);
    static constexpr int note_ms = 4000;

  private:
    std::array<QLabel*, part_count> parts_{};
};

} // namespace tolvex
