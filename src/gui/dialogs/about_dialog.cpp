/*
 * Builds a fixed-size box of two groups, version lines above the licence, with an OK button that
 * accepts the dialog. The controls are created with ids and mostly without words. The last step
 * asks about_box_texts for the title and texts and puts each text in the control with its id, so
 * the layouts come first.
 */
#include "gui/dialogs/about_dialog.h"

#include "app/about_box.h"
#include "gui/dialogs/dialog_controls.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvex {

namespace {

constexpr int licence_width_in_characters = 70;

QGroupBox* group(int id) {
    auto* g = with_id(new QGroupBox, id);
    g->setAlignment(Qt::AlignHCenter);
    return g;
}

QLabel* label(int id, Qt::Alignment alignment) {
    auto* l = with_id(new QLabel, id);
    l->setAlignment(alignment);
    l->setWordWrap(true);
    return l;
}

} // namespace

AboutDialog::AboutDialog(const Machine& m, QWidget* parent) : QDialog(parent) {
    setObjectName("tolvexabout");
    QGroupBox* version = group(about_version_group);
    auto* version_box = new QVBoxLayout(version);
    version_box->addWidget(label(about_release, Qt::AlignCenter));
    version_box->addWidget(label(about_program, Qt::AlignCenter));
    version_box->addWidget(label(about_authors, Qt::AlignCenter));

    QGroupBox* licence_group = group(about_licence_group);
    auto* licence_box = new QVBoxLayout(licence_group);
    QLabel* licence = label(about_licence, Qt::AlignLeft | Qt::AlignTop);
    // A label that wraps has no natural width, so one is set: with an average character 7 pixels
    // wide, 70 characters give 490 pixels.
    licence->setFixedWidth(licence->fontMetrics().averageCharWidth() * licence_width_in_characters);
    licence_box->addWidget(licence);

    auto* ok = with_id(new QPushButton, about_ok);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(version);
    layout->addWidget(licence_group);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The texts are read once, here; a dialog already built keeps them.
    const AboutBoxTexts texts = about_box_texts(m);
    setWindowTitle(qt_text(texts.title));
    for (const AboutControlText& c : texts.controls) set_control_text(this, c.id, qt_text(c.text));
}

} // namespace tolvex
