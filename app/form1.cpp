#include "app/form1.h"

#include "window/controls.h"
#include "window/fonts.h"
#include "app/language.h"
#include "window/screen_colors.h"
#include "window/window_look.h"
#include "window/window_view.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace zukei {

Form1::Form1()
{
    setWindowTitle(tr("図形の移動ver.mo"));
    setGeometry(twips_rect(1515, 1455, 7875, 4890));
    set_background(this, colors::white);

    ui_.Label1 = make_label(this, tr("1年生数学　図形の移動"), twips_rect(120, 120, 5295, 615),
                            japanese_font(JapaneseFace::Mincho, 21.75));
    ui_.Label2 =
        make_label(this, tr("三角形をどのように移動するのか、選んでください。"),
                   twips_rect(240, 1080, 5535, 255), japanese_font(JapaneseFace::PGothic, 12));

    const QString texts[] = {tr("　平　行　移　動"), tr("　回　転　移　動"),
                             tr("　対　称　移　動")};
    const int tops[] = {1560, 2400, 3240};
    TickBox** boxes[] = {&ui_.Check1, &ui_.Check2, &ui_.Check3};
    for (int i = 0; i < 3; ++i) {
        auto* tick = new TickBox(texts[i], this);
        tick->setGeometry(twips_rect(360, tops[i], 4335, 735));
        tick->setFont(japanese_font(JapaneseFace::PMincho, 15.75));
        // The spaces between the words are for the eye; a screen reader reads the words.
        tick->setAccessibleName(QString(texts[i]).remove(QChar(0x3000)));
        set_background(tick, colors::white);
        const int n = i + 1;
        connect(tick, &QCheckBox::toggled, this, [this, n](bool ticked) { choose(n, ticked); });
        *boxes[i] = tick;
    }

    ui_.Command1 =
        make_button(this, tr("スタート"), twips_rect(5040, 1560, 1695, 2415),
                    screen_colors::light_green, japanese_font(JapaneseFace::PGothic, 18));
    ui_.Command2 = make_button(this, tr("閉じる"), twips_rect(5040, 4080, 1695, 255));
    connect(ui_.Command1, &QPushButton::clicked, this, [this] { start(); });
    connect(ui_.Command2, &QPushButton::clicked, this, [this] { emit close_all_requested(); });

    setTabOrder(ui_.Check1, ui_.Check2);
    setTabOrder(ui_.Check2, ui_.Check3);
    setTabOrder(ui_.Check3, ui_.Command1);
    setTabOrder(ui_.Command1, ui_.Command2);
    ui_.Check1->setFocus();
    set_designer_names({{ui_.Label1, "Label1"},
                        {ui_.Label2, "Label2"},
                        {ui_.Check1, "Check1"},
                        {ui_.Check2, "Check2"},
                        {ui_.Check3, "Check3"},
                        {ui_.Command1, "Command1"},
                        {ui_.Command2, "Command2"}});
    apply_window_look(*this);
    view_ = new WindowView(*this, nullptr);
    view_->add_menu_action(language_entry(*this, current_language()));
}

TickBox* Form1::box(int n) const
{
    switch (n) {
    case 1:
        return ui_.Check1;
    case 2:
        return ui_.Check2;
    default:
        return ui_.Check3;
    }
}

void Form1::choose(int n, bool ticked)
{
    if (ticked) {
        set_background(box(n), colors::green);
        for (int other = 1; other <= 3; ++other) {
            if (other == n)
                continue;
            // Unticking a ticked box runs its own choice rule, which sets nothing chosen
            // for a moment; the value is set last.
            box(other)->setChecked(false);
            set_background(box(other), colors::white);
        }
        selected_movement_ = n;
    } else {
        set_background(box(n), colors::white);
        selected_movement_ = 0;
    }
}

void Form1::start()
{
    if (selected_movement_ != 0)
        emit start_requested(selected_movement_);
}

void Form1::closeEvent(QCloseEvent* event)
{
    event->accept();
    emit close_all_requested();
}

} // namespace zukei
