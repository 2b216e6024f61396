/*
 * Builds a fixed-size About box: the application's window icon at the top left, spanning two rows
 * beside a translated version line and a wrapped notice, with an OK button across the bottom that
 * accepts the dialog.
 */
#include "app/about_dialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>

#include "ui/language.h"
#include "ui/window_chrome.h"

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(Tr(QT_TRANSLATE_NOOP("Renju", "About Renju")));
    SetDialogButtonsOnly(*this);
    auto* icon = new QLabel(this);
    icon->setPixmap(QApplication::windowIcon().pixmap(32, 32));
    auto* version = new QLabel(Tr(VERSION_LINE), this);
    auto* notice = new QLabel(
        Tr(QT_TRANSLATE_NOOP("Renju",
                             "Five in a row on a 15 x 15 or a 19 x 19 board against the computer, under "
                             "the basic, Japanese and international rules, at nine levels "
                             "of play.\nFree software: play it, share it, study it.")),
        this);
    notice->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(version, 0, 1);
    layout->addWidget(notice, 1, 1);
    layout->addWidget(buttons, 2, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    setFixedWidth(320);
    // The word-wrapped notice makes the height depend on the width, so the height for the fixed
    // 320 width is asked first; when the layout reports none (0 or less), the size hint's height
    // is used.
    setFixedHeight(heightForWidth(320) > 0 ? heightForWidth(320) : sizeHint().height());
}
