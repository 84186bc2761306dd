// Helpers for driving the real main window: a place of its own to start in, with a valid
// settings file, a watcher that answers the modal boxes the window opens, waits on events, and
// key events with native codes.
#pragma once

#include "app/file_places.h"
#include "app/options_file.h"
#include "app/settings_file.h"
#include "state/machine.h"

#include "../gui_dialogs/dialog_test_support.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

namespace tolvex::test {

// One test's own place, so that no test sees what another left: a fresh temporary folder as
// the current directory and the program folder, Qt's own settings (where the file chooser
// keeps its history) in a folder of their own, and the chooser's remembered folder set to the
// first. Going, it closes the windows left open, goes back to the directory it started in and
// removes both folders.
class ProgramFolder {
  public:
    QTemporaryDir dir;

    ProgramFolder() : started_in_(QDir::currentPath()) {
        QDir::setCurrent(dir.path());
        for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, qt_settings_.path());
        QFileDialog().setDirectory(dir.path());
    }
    ~ProgramFolder() {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible()) window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QDir::setCurrent(started_in_);
    }
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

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

  private:
    QTemporaryDir qt_settings_;
    QString started_in_;
};

inline void write_file(const std::string& path, const std::string& text) {
    QFile f(QString::fromStdString(path));
    if (f.open(QIODevice::WriteOnly)) f.write(text.data(), static_cast<qint64>(text.size()));
}

inline std::string read_file(const std::string& path) {
    QFile f(QString::fromStdString(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

// Answers each modal window shown while it lives, once for each time it is shown: the next of
// `answers` when one is left, else it closes the window. The answer comes from the window's own
// event loop, once its Show event has passed. Every window seen is kept for the test to look
// at.
class ModalWatcher : public QObject {
  public:
    struct Seen {
        QString class_name;
        QString title;
        QString text; // a message box's text
    };
    using Answer = std::function<void(QWidget*)>;

    explicit ModalWatcher(std::vector<Answer> answers = {}) : answers_(std::move(answers)) {
        qApp->installEventFilter(this);
    }

    std::vector<Seen> seen;
    int count() const { return static_cast<int>(seen.size()); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w == nullptr || !w->isWindow()) return false;
        if (event->type() == QEvent::Hide) showing_.remove(w);
        // A window is shown to its user once until it is hidden, whatever the platform sends.
        if (event->type() != QEvent::Show || !w->isModal() || showing_.contains(w)) return false;
        showing_.insert(w);
        seen.push_back(
            {w->metaObject()->className(), w->windowTitle(), w->property("text").toString()});
        // Answered from inside its exec(), which has not started yet.
        const Answer answer = next_ < answers_.size() ? answers_[next_++] : close_it;
        QMetaObject::invokeMethod(
            this,
            [answer, shown = QPointer<QWidget>(w)] {
                if (shown && shown->isVisible()) answer(shown);
                // An answer that failed may leave its window open: the test fails, not hangs.
                if (shown && shown->isVisible() && QTest::currentTestFailed()) shown->close();
            },
            Qt::QueuedConnection);
        return false;
    }

  private:
    static void close_it(QWidget* w) { w->close(); }

    std::vector<Answer> answers_;
    std::size_t next_ = 0;
    QSet<QWidget*> showing_;
};

// Types `path` in a file chooser's name box, as its user would, and accepts it, which runs the
// chooser's own checks. The name box, not selectFile(), which leaves the box as it is while the
// box has the focus.
inline void choose_in(QWidget* w, const QString& path, QFileDialog::AcceptMode mode) {
    auto* chooser = qobject_cast<QFileDialog*>(w);
    QVERIFY(chooser != nullptr);
    QCOMPARE(chooser->acceptMode(), mode);
    auto* name_box = chooser->findChild<QLineEdit*>("fileNameEdit");
    QVERIFY(name_box != nullptr);
    name_box->setText(path);
    static_cast<QDialog*>(chooser)->accept();
    if (chooser->isVisible()) QFAIL(qPrintable("the file chooser refused " + path));
}

// Runs every event posted so far, and those they post in turn before this one.
inline void run_posted_events() {
    QObject queued_to; // a call still queued when it goes is dropped
    bool reached = false;
    QMetaObject::invokeMethod(
        &queued_to, [&reached] { reached = true; }, Qt::QueuedConnection);
    QTRY_VERIFY_WITH_TIMEOUT(reached, long_wait_ms);
}

// Waits for `ticks` ticks of `timer`, each counted as it happens.
inline void wait_for_ticks(const QTimer& timer, int ticks) {
    QSignalSpy spy(&timer, &QTimer::timeout);
    while (spy.count() < ticks) QVERIFY(spy.wait(long_wait_ms));
}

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
