/*
 * Builds a status bar of five sunken labels and places them by hand instead of through a layout.
 * The bar creates the labels and hands their pointers to a row widget, which becomes their parent
 * and sets their positions at each resize. Texts then go straight to a label by its index, and a
 * note covers the row until its time is up.
 */
#include "gui/status_bar.h"

#include <QLabel>
#include <QResizeEvent>

namespace tolvex {

namespace {

constexpr std::array<int, 3> right_edges = {100, 170, 430};
constexpr int speed_width = 90;

// Holds the parts at their fixed edges and cuts them off where the window is narrower, so
// the parts never make the window wider than the zoom asks for.
class PartsRow : public QWidget {
  public:
    PartsRow(const std::array<QLabel*, StatusBar::part_count>& parts, QWidget* parent)
        : QWidget(parent), parts_(parts) {
        for (QLabel* label : parts_) label->setParent(this);
        // A minimum width of 0 lets the window shrink past the last fixed edge.
        setMinimumSize(0, parts_[0]->sizeHint().height());
    }

    QSize sizeHint() const override { return {right_edges.back(), minimumHeight()}; }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        const int width = event->size().width();
        // The last part keeps 90 pixels at the right end as long as the fixed parts leave room. At
        // width 600 it starts at 510 and part 3 fills 430 to 510. At 450 it starts at 430, so part
        // 3 has no width and the last part gets 20.
        const int speed_left = std::max(width - speed_width, right_edges.back());
        int left = 0;
        for (int i = 0; i < StatusBar::part_count; ++i) {
            const int right = i < 3    ? right_edges[static_cast<std::size_t>(i)]
                              : i == 3 ? speed_left
                                       : width;
            // Below a width of 430 the last part's right edge lies left of its start, so its width
            // is held at 0.
            parts_[i]->setGeometry(left, 0, std::max(right - left, 0), event->size().height());
            left = right;
        }
    }

  private:
    std::array<QLabel*, StatusBar::part_count> parts_;
};

} // namespace

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent) {
    for (QLabel*& label : parts_) {
        label = new QLabel;
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    }
    // The labels must exist by now, because the row copies their pointers.
    addWidget(new PartsRow(parts_, this), 1);
}

void StatusBar::set_part(int part, const QString& text) {
    // An index out of range, negative ones included, makes at() throw.
    parts_.at(static_cast<std::size_t>(part))->setText(text);
}

void StatusBar::show_note(const QString& text) {
    showMessage(text, note_ms);
}

QString StatusBar::part(int part) const {
    return parts_.at(static_cast<std::size_t>(part))->text();
}

} // namespace tolvex
