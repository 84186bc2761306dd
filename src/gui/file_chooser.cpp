#include "gui/file_chooser.h"

#include "app/file_kinds.h"
#include "app/message_table.h"
#include "gui/dialogs/dialog_controls.h"
#include "gui/message_boxes.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include <filesystem>

namespace tolvex {

namespace {

QString file_name_text(const std::string& bytes) {
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}

// Each filter shows its description as it stands, with the pattern the dialog matches after
// it; "*.*" matches every name, as it does where names need no dot.
QStringList name_filters(const FileKindInfo& info) {
    QStringList filters;
    for (const FileFilter& f : info.filters) {
        if (f.description.empty()) break;
        const QString pattern = f.pattern == "*.*" ? "*" : qt_text(f.pattern);
        filters << qt_text(f.description) + " (" + pattern + ")";
    }
    return filters;
}

bool agrees_to_create(Language language, const QString& path) {
    const std::string question =
        create_file_question(language, QFile::encodeName(path).toStdString());
    return run_message_box(
               QMessageBox::Question, qt_text(msg(language, MessageRow::confirmation_title)),
               qt_text(question), QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

// The dialog adds its default extension to any name without one, a device's or a pipe's too:
// `/dev/null` chosen for a picture must stay `/dev/null`, not become a new `/dev/null.png`.
QString without_added_extension(const QString& chosen, std::string_view extension) {
    const QString tail = "." + qt_text(extension);
    if (extension.empty() || !chosen.endsWith(tail) || QFileInfo::exists(chosen)) return chosen;
    const QString typed = chosen.chopped(tail.size());
    std::error_code ec;
    const auto status = std::filesystem::status(QFile::encodeName(typed).toStdString(), ec);
    const bool device_or_pipe = std::filesystem::exists(status) &&
                                !std::filesystem::is_regular_file(status) &&
                                !std::filesystem::is_directory(status);
    return device_or_pipe ? typed : chosen;
}

} // namespace

std::optional<std::string> choose_file_dialog(Language language, FileKind kind,
                                              const std::string& folder, const std::string& name) {
    const FileKindInfo& info = file_kind_info(kind);
    QFileDialog dialog;
    dialog.setFileMode(QFileDialog::AnyFile);
    // Where the file is written, the dialog says Save.
    dialog.setAcceptMode(info.for_saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !info.asks_before_replacing);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(name_filters(info));
    dialog.setDefaultSuffix(qt_text(info.default_extension));
    if (!folder.empty()) dialog.setDirectory(file_name_text(folder));
    dialog.selectFile(file_name_text(name));
    for (;;) {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        const QFileInfo chosen(
            without_added_extension(dialog.selectedFiles().first(), info.default_extension));
        // Declining to create the file goes back to the dialog, as the system's own does.
        if (info.asks_before_creating && !chosen.exists() &&
            !agrees_to_create(language, chosen.absoluteFilePath()))
            continue;
        QDir::setCurrent(chosen.absolutePath());
        return QFile::encodeName(chosen.absoluteFilePath()).toStdString();
    }
}

} // namespace tolvex
