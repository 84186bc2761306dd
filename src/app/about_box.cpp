/*
 * Fills the About box from the message table: apart from the fixed OK caption, each text is looked
 * up through msg, completed with a version where it has a place for one, and paired with its
 * control id.
 */
#include "app/about_box.h"

#include "app/message_table.h"
#include "app/release.h"
#include "app/text_row.h"

namespace tolvex {

namespace {

constexpr TextRow<AboutControl> about_text_rows[] = {
    {about_version_group, MessageRow::about_version},
    {about_program, MessageRow::about_program},
    {about_authors, MessageRow::about_authors},
    {about_licence_group, MessageRow::about_licence_title},
    {about_licence, MessageRow::about_licence},
};

} // namespace

AboutBoxTexts about_box_texts(const Machine& m) {
    AboutBoxTexts texts{std::string(msg(m, MessageRow::about_title)), {}};
    // Only the version box's row carries a "%s".
    for (const auto& c : about_text_rows)
        texts.controls.push_back({c.id, with_value(msg(m, c.row), m.version_text)});
    // Kept out of the table, whose rows all take m.version_text; this one takes the release
    // version.
    texts.controls.push_back(
        {about_release, with_value(msg(m, MessageRow::about_release), release_version())});
    texts.controls.push_back({about_ok, "&OK"});
    return texts;
}

} // namespace tolvex
