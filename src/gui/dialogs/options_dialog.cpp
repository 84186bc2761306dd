/*
 * Shows the machine's settings in a record, fields_, that stands between the controls and the
 * core. The constructor builds the controls, has the core fill the record and copies it into them.
 * From then on a click copies the controls back into the record before the core works on it: the
 * speed, zoom and defaults buttons change only the record, which is then shown again, while Apply
 * and OK hand it to the machine. Controls are looked up by numeric id rather than kept as members,
 * so an id used here must have been given to a control in build().
 */
#include "gui/dialogs/options_dialog.h"

#include "app/message_table.h"
#include "gui/dialogs/dialog_controls.h"
#include "state/machine.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace tolvex {

namespace {

// The buttons that only change the dialog's fields.
constexpr int field_buttons[] = {
    settings_speed_halve,  settings_speed_down,       settings_speed_normal, settings_speed_up,
    settings_speed_double, settings_zoom_50,          settings_zoom_100,     settings_zoom_150,
    settings_zoom_200,     settings_restore_defaults,
};

QGroupBox* group(int id, const char* title = "") {
    auto* g = with_id(new QGroupBox(title), id);
    // The titles are centred here; those that depend on the language come later, from set_texts().
    g->setAlignment(Qt::AlignHCenter);
    return g;
}

// Speed and zoom buttons are as narrow as their texts.
QPushButton* small_button(int id, const char* text) {
    auto* b = with_id(new QPushButton(text), id);
    // The width is fixed once, from the text given here: a text 28 pixels wide makes a button of
    // 40. A longer text set later would not widen it.
    b->setFixedWidth(b->fontMetrics().horizontalAdvance(text) + 12);
    return b;
}

QRadioButton* radio(int id, const char* text = "") {
    return with_id(new QRadioButton(text), id);
}

QCheckBox* check(int id) {
    return with_id(new QCheckBox, id);
}

QPushButton* button(int id) {
    return with_id(new QPushButton, id);
}

// Digits only, right-aligned.
QLineEdit* number_field(int id) {
    auto* field = with_id(new QLineEdit, id);
    // The pattern also matches an empty field, so take_fields() can pass an empty string to the
    // core. The field owns the validator and deletes it.
    field->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), field));
    field->setAlignment(Qt::AlignRight);
    // Room for six digits, which is not a limit: a longer number scrolls within the field.
    field->setFixedWidth(field->fontMetrics().horizontalAdvance("000000") + 12);
    return field;
}

} // namespace

OptionsDialog::OptionsDialog(Machine& m, QWidget* parent) : QDialog(parent), m_(m) {
    setObjectName("tolvexoptions");
    // This comes first because show_fields(), set_texts() and the connections below find the
    // controls by id, and most of them use the result without a null check.
    build();
    fields_ = settings_dialog_open(m);
    show_fields();
    set_texts();

    for (const int id : field_buttons) {
        connect(control<QPushButton>(this, id), &QPushButton::clicked, this, [this, id] {
            // Edits not yet in the record are saved first. If the user types a speed and then
            // presses a zoom button, the typed speed goes into the record and comes back with
            // show_fields(); without this call the older speed would overwrite it.
            take_fields();
            settings_dialog_button(fields_, id);
            show_fields();
        });
    }
    connect(control<QPushButton>(this, settings_apply), &QPushButton::clicked, this, [this] {
        apply();
        set_texts(); // the dialog follows a change of language at once
    });
    connect(control<QPushButton>(this, settings_ok), &QPushButton::clicked, this, [this] {
        // The record has to be applied before accept() ends the dialog; the texts need no refresh,
        // since the window is closing.
        apply();
        accept();
    });
    // Cancel drops what the controls hold but does not undo an earlier Apply.
    connect(control<QPushButton>(this, settings_cancel), &QPushButton::clicked, this,
            &QDialog::reject);
}

// Radio buttons exclude each other among those with the same parent, so each set of choices needs
// its own group box. The boxes start without a parent and become the dialog's children when the
// grid at the end takes them, which is what lets a search from the dialog reach the controls
// inside.
void OptionsDialog::build() {
    auto* language = group(settings_language_group);
    auto* language_box = new QVBoxLayout(language);
    language_box->addWidget(radio(settings_french));
    language_box->addWidget(radio(settings_english));

    auto* ram = group(settings_ram_group, "RAM");
    auto* ram_box = new QVBoxLayout(ram);
    ram_box->addWidget(radio(settings_ram_16k, "16K"));
    ram_box->addWidget(radio(settings_ram_32k, "32K"));
    QRadioButton* ram_48k = radio(settings_ram_48k, "48K");
    ram_48k->setEnabled(false); // offered greyed, never chosen
    ram_box->addWidget(ram_48k);

    auto* basic = group(settings_basic_group, "BASIC");
    auto* basic_box = new QVBoxLayout(basic);
    basic_box->addWidget(radio(settings_basic_8k, " 8K"));
    basic_box->addWidget(radio(settings_basic_14k, "14K"));

    auto* cursor = group(settings_cursor_group);
    auto* cursor_box = new QVBoxLayout(cursor);
    cursor_box->addWidget(check(settings_show_cursor));

    auto* speed = group(settings_speed_group);
    auto* speed_grid = new QGridLayout(speed);
    speed_grid->addWidget(number_field(settings_speed), 0, 0);
    speed_grid->addWidget(with_id(new QLabel("kHz"), settings_khz_label), 0, 1);
    auto* speed_buttons = new QHBoxLayout;
    speed_buttons->setSpacing(0);
    speed_buttons->addWidget(small_button(settings_speed_halve, "<<"));
    speed_buttons->addWidget(small_button(settings_speed_down, "<"));
    speed_buttons->addWidget(small_button(settings_speed_normal, "100%"));
    speed_buttons->addWidget(small_button(settings_speed_up, ">"));
    speed_buttons->addWidget(small_button(settings_speed_double, ">>"));
    speed_grid->addLayout(speed_buttons, 0, 2, Qt::AlignRight);
    speed_grid->addWidget(check(settings_stop_on_invalid), 1, 0, 1, 3);

    auto* zoom = group(settings_zoom_group);
    auto* zoom_grid = new QGridLayout(zoom);
    zoom_grid->addWidget(with_id(new QLabel, settings_width_label), 0, 0);
    zoom_grid->addWidget(number_field(settings_zoom_width), 0, 1);
    zoom_grid->addWidget(with_id(new QLabel, settings_width_unit), 0, 2);
    zoom_grid->addWidget(with_id(new QLabel, settings_height_label), 1, 0);
    zoom_grid->addWidget(number_field(settings_zoom_height), 1, 1);
    zoom_grid->addWidget(with_id(new QLabel, settings_height_unit), 1, 2);
    auto* zoom_buttons = new QHBoxLayout;
    zoom_buttons->addWidget(small_button(settings_zoom_50, " 50%"));
    zoom_buttons->addWidget(small_button(settings_zoom_100, "100%"));
    zoom_buttons->addWidget(small_button(settings_zoom_150, "150%"));
    zoom_buttons->addWidget(small_button(settings_zoom_200, "200%"));
    zoom_grid->addLayout(zoom_buttons, 2, 0, 1, 3);
    zoom_grid->setRowStretch(3, 1); // the zoom box is as tall as two boxes beside it

    auto* keyboard = group(settings_keyboard_group);
    auto* keyboard_box = new QHBoxLayout(keyboard);
    keyboard_box->addWidget(radio(settings_keyboard_proteus));
    keyboard_box->addWidget(radio(settings_keyboard_by_character));

    // The shapes on the left, the scaling that goes with any of them on the right.
    auto* display = group(settings_display_group);
    auto* display_grid = new QGridLayout(display);
    display_grid->addWidget(radio(settings_picture_square), 0, 0);
    display_grid->addWidget(radio(settings_picture_television), 1, 0);
    display_grid->addWidget(radio(settings_picture_fill), 2, 0);
    display_grid->addWidget(check(settings_whole_scaling), 0, 1, Qt::AlignTop);

    auto* printer = group(settings_printer_group);
    auto* printer_box = new QHBoxLayout(printer);
    printer_box->addWidget(radio(settings_printer_cr));
    printer_box->addWidget(radio(settings_printer_lf));

    auto* closing = new QHBoxLayout;
    closing->addWidget(button(settings_cancel));
    closing->addWidget(button(settings_apply));
    QPushButton* ok = button(settings_ok);
    // Enter in a number field thus acts as OK.
    ok->setDefault(true);
    closing->addWidget(ok);

    auto* grid = new QGridLayout(this);
    grid->addWidget(language, 0, 0);
    grid->addWidget(speed, 0, 1);
    grid->addWidget(ram, 1, 0);
    // Two rows high, beside the RAM and BASIC boxes.
    grid->addWidget(zoom, 1, 1, 2, 1);
    grid->addWidget(basic, 2, 0);
    grid->addWidget(keyboard, 3, 1);
    grid->addWidget(cursor, 3, 0);
    grid->addWidget(display, 4, 0, 1, 2);
    grid->addWidget(printer, 5, 0, 1, 2);
    grid->addWidget(button(settings_restore_defaults), 6, 1);
    grid->addLayout(closing, 7, 1);
    // The user cannot resize the dialog, but it grows or shrinks by itself when set_texts() brings
    // in texts of another length.
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

void OptionsDialog::set_texts() {
    for (const auto& c : settings_dialog_text_rows) {
        const QString text = qt_text(msg(m_, c.row));
        // The title's id belongs to no control; given to set_control_text() it would only cause a
        // warning.
        if (c.id == settings_title)
            setWindowTitle(text);
        else
            set_control_text(this, c.id, text);
    }
}

void OptionsDialog::take_fields() {
    // Radio buttons and check boxes are both QAbstractButton, so one lookup serves for both.
    const auto checked = [this](int id) { return control<QAbstractButton>(this, id)->isChecked(); };
    const auto text = [this](int id) { return control<QLineEdit>(this, id)->text().toStdString(); };
    // Only one button of a pair is tested and the other value is the fallback, so the record gets
    // a valid value even if neither is checked.
    fields_.language = checked(settings_english) ? Language::English : Language::French;
    // The 48K button is disabled for the user, yet show_fields() can still check it when the
    // record holds k48. Testing it here keeps that value through a round trip instead of turning
    // it into k16.
    fields_.ram_choice = checked(settings_ram_48k)   ? RamChoice::k48
                         : checked(settings_ram_32k) ? RamChoice::k32
                                                     : RamChoice::k16;
    fields_.basic_rom = checked(settings_basic_14k) ? BasicRom::basic14k : BasicRom::basic8k;
    // Speed and zoom stay text, so turning them into numbers and judging their range is left to
    // the core.
    fields_.speed_khz = text(settings_speed);
    fields_.stop_on_invalid = checked(settings_stop_on_invalid);
    fields_.zoom_width = text(settings_zoom_width);
    fields_.zoom_height = text(settings_zoom_height);
    fields_.show_cursor = checked(settings_show_cursor);
    // A reference, so that the assignments below land in the record itself.
    Options& o = fields_.options;
    o.keyboard_mode = checked(settings_keyboard_by_character) ? KeyboardMode::by_character
                                                              : KeyboardMode::proteus_keys;
    o.picture_shape = checked(settings_picture_fill)         ? PictureShape::fill_window
                      : checked(settings_picture_television) ? PictureShape::television
                                                             : PictureShape::square_pixels;
    o.whole_scaling = checked(settings_whole_scaling);
    o.printer_line_end =
        checked(settings_printer_lf) ? PrinterLineEnd::host : PrinterLineEnd::as_sent;
}

void OptionsDialog::show_fields() {
    const auto set_checked = [this](int id, bool on) {
        // Checking a radio button clears the others in its group, so the code below only ever
        // checks the chosen one. No click is emitted, so no button's handler runs from here.
        control<QAbstractButton>(this, id)->setChecked(on);
    };
    const auto set_text = [this](int id, const std::string& text) {
        control<QLineEdit>(this, id)->setText(QString::fromStdString(text));
    };
    set_checked(fields_.language == Language::English ? settings_english : settings_french, true);
    // The RAM and BASIC radio buttons have consecutive ids in the order of their choices.
    set_checked(settings_ram_16k + static_cast<int>(fields_.ram_choice), true);
    set_checked(settings_basic_8k + static_cast<int>(fields_.basic_rom), true);
    set_text(settings_speed, fields_.speed_khz);
    set_checked(settings_stop_on_invalid, fields_.stop_on_invalid);
    set_text(settings_zoom_width, fields_.zoom_width);
    set_text(settings_zoom_height, fields_.zoom_height);
    set_checked(settings_show_cursor, fields_.show_cursor);
    const Options& o = fields_.options;
    set_checked(o.keyboard_mode == KeyboardMode::by_character ? settings_keyboard_by_character
                                                              : settings_keyboard_proteus,
                true);
    // The same arithmetic as for RAM: a shape of value 2 checks the button two ids after
    // settings_picture_square. Since take_fields() names each button instead, reordering the enum
    // or the ids would make the two methods disagree, or make this lookup return nullptr.
    set_checked(settings_picture_square + static_cast<int>(o.picture_shape), true);
    set_checked(settings_whole_scaling, o.whole_scaling);
    // The printer's line ends depend on their order in the same way.
    set_checked(settings_printer_cr + static_cast<int>(o.printer_line_end), true);
}

void OptionsDialog::apply() {
    // Without this the core would get the values last shown, not those the user has since typed or
    // chosen.
    take_fields();
    settings_dialog_apply(m_, fields_);
}

} // namespace tolvex
