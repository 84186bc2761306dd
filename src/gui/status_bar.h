// The main window's status bar: four parts whose right edges lie at 100, 170 and 430 pixels,
// the last running to the end.
#pragma once

#include <QStatusBar>

#include <array>

class QLabel;

namespace tolvex {

class StatusBar : public QStatusBar {
    Q_OBJECT
  public:
    static constexpr int part_count = 4;

    explicit StatusBar(QWidget* parent);

    void set_part(int part, const QString& text);
    QString part(int part) const;

  private:
    std::array<QLabel*, part_count> parts_{};
};

} // namespace tolvex
