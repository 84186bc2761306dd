// Helpers for driving the real main window: a folder with a valid settings file to start in,
// a watcher that answers the modal boxes the window opens, and key events with native codes.
#pragma once

#include "app/file_places.h"
#include "app/options_file.h"
#include "app/settings_file.h"
#include "state/machine.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

namespace tolvex::test {

// Makes a fresh temporary folder the current directory, as the program folder.
struct ProgramFolder {
    QTemporaryDir dir;
    ProgramFolder() { QDir::setCurrent(dir.path()); }
    std::string path() const { return QDir::toNativeSeparators(dir.path()).toStdString() + '/'; }
    // A settings file of the defaults, so the window starts without the About box, and an
    // options file with Proteus keys, whatever the host's keyboard.
    void write_default_settings(KeyboardMode mode = KeyboardMode::proteus_keys) const {
        auto m = std::make_unique<Machine>();
        use_places(*m, places_in(path()));
        settings_save(*m);
        m->options.keyboard_mode = mode;
        options_save(*m);
    }
};

inline void write_file(const std::string& path, const std::string& text) {
    QFile f(QString::fromStdString(path));
    if (f.open(QIODevice::WriteOnly)) f.write(text.data(), static_cast<qint64>(text.size()));
}

inline std::string read_file(const std::string& path) {
    QFile f(QString::fromStdString(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

// Answers each modal window that opens while it lives: the next of `answers` when one is
// left, else it closes the window. Every window seen is kept for the test to look at.
class ModalWatcher {
  public:
    struct Seen {
        QString class_name;
        QString title;
        QString text; // a message box's text
    };
    using Answer = std::function<void(QWidget*)>;

    explicit ModalWatcher(std::vector<Answer> answers = {}) : answers_(std::move(answers)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start(5);
    }

    std::vector<Seen> seen;
    int count() const { return static_cast<int>(seen.size()); }

  private:
    void poll() {
        QWidget* w = QApplication::activeModalWidget();
        if (w == nullptr || !w->isVisible()) return;
        seen.push_back(
            {w->metaObject()->className(), w->windowTitle(), w->property("text").toString()});
        if (next_ < answers_.size())
            answers_[next_++](w);
        else
            w->close();
    }

    std::vector<Answer> answers_;
    std::size_t next_ = 0;
    QTimer timer_;
};

struct NativeKey {
    int qt_key;
    quint32 scan_code; // xkb key code
    quint32 keysym;
};

inline constexpr NativeKey left_ctrl{Qt::Key_Control, 37, 0xFFE3};
inline constexpr NativeKey right_ctrl{Qt::Key_Control, 105, 0xFFE4};

inline void send_key(QWidget* to, QEvent::Type type, const NativeKey& key,
                     Qt::KeyboardModifiers held = Qt::NoModifier) {
    QKeyEvent event(type, key.qt_key, held, key.scan_code, key.keysym, 0);
    QApplication::sendEvent(to, &event);
}

} // namespace tolvex::test
