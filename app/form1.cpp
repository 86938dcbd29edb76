/*
 * Builds the opening window and keeps its three tick boxes exclusive. The constructor lays out the
 * controls, then the look, the view and the menu. Each change of a box runs choose(), which keeps
 * the chosen movement in step with the boxes; start() passes that movement on in a signal. The
 * window opens no other window itself: starting and closing are both requests to whoever listens.
 */
#include "app/form1.h"

#include "window/controls.h"
#include "window/figure_commands.h"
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
    // tr() looks each text up as the constructor runs, so install_language() must have run before
    // this window is made.
    setWindowTitle(tr("図形の移動ver.mo"));
    setGeometry(twips_rect(1515, 1455, 7875, 4890));
    set_background(this, colors::white);

    ui_.title = make_label(this, tr("1年生数学　図形の移動"), twips_rect(120, 120, 5295, 615),
                           japanese_font(JapaneseFace::Mincho, 21.75));
    ui_.prompt =
        make_label(this, tr("三角形をどのように移動するのか、選んでください。"),
                   twips_rect(240, 1080, 5535, 255), japanese_font(JapaneseFace::PGothic, 12));

    // The four arrays go together by index. The boxes are 735 twips high and 840 apart, which
    // leaves a gap of 105: the first ends at 1560 + 735 = 2295, the second begins at 2400.
    const QString texts[] = {tr("　平　行　移　動"), tr("　回　転　移　動"),
                             tr("　対　称　移　動")};
    const int tops[] = {1560, 2400, 3240};
    TickBox** boxes[] = {&ui_.translation_box, &ui_.rotation_box, &ui_.reflection_box};
    const Movement movements[] = {Movement::Translation, Movement::Rotation, Movement::Reflection};
    for (int i = 0; i < 3; ++i) {
        auto* tick = new TickBox(texts[i], this);
        tick->setGeometry(twips_rect(360, tops[i], 4335, 735));
        tick->setFont(japanese_font(JapaneseFace::PMincho, 15.75));
        // The spaces between the words are for the eye; a screen reader reads the words.
        tick->setAccessibleName(QString(texts[i]).remove(QChar(0x3000)));
        set_background(tick, colors::white);
        // Captured by value, because the array is gone when the box is toggled.
        const Movement movement = movements[i];
        connect(tick, &QCheckBox::toggled, this,
                [this, movement](bool ticked) { choose(movement, ticked); });
        *boxes[i] = tick;
    }

    ui_.start_button =
        make_button(this, tr("スタート"), twips_rect(5040, 1560, 1695, 2415),
                    screen_colors::light_green, japanese_font(JapaneseFace::PGothic, 18));
    ui_.close_button = make_button(this, tr("閉じる"), twips_rect(5040, 4080, 1695, 255));
    connect(ui_.start_button, &QPushButton::clicked, this, [this] { start(); });
    connect(ui_.close_button, &QPushButton::clicked, this, [this] { emit close_all_requested(); });

    setTabOrder(ui_.translation_box, ui_.rotation_box);
    setTabOrder(ui_.rotation_box, ui_.reflection_box);
    setTabOrder(ui_.reflection_box, ui_.start_button);
    setTabOrder(ui_.start_button, ui_.close_button);
    ui_.translation_box->setFocus();
    set_designer_names({{ui_.title, "Label1"},
                        {ui_.prompt, "Label2"},
                        {ui_.translation_box, "Check1"},
                        {ui_.rotation_box, "Check2"},
                        {ui_.reflection_box, "Check3"},
                        {ui_.start_button, "Command1"},
                        {ui_.close_button, "Command2"}});
    // view() is used only after make_view(), and the menu entries follow the order in which they
    // are added.
    apply_window_look(*this);
    // The menu opens on the window's background.
    make_view(nullptr);
    figure_commands_ = new FigureCommands(*this, QString());
    for (QAction* action : figure_commands_->actions())
        view().add_menu_action(action);
    view().add_menu_action(language_entry(*this, current_language()));
}

// None shares the last return so that a box always comes back; choose() asks only for the three
// real movements.
TickBox* Form1::box(Movement movement) const
{
    switch (movement) {
    case Movement::Translation:
        return ui_.translation_box;
    case Movement::Rotation:
        return ui_.rotation_box;
    case Movement::Reflection:
    case Movement::None:
        break;
    }
    return ui_.reflection_box;
}

void Form1::choose(Movement movement, bool ticked)
{
    // With translation ticked, a tick on rotation unticks translation, whose nested call sets
    // None; then Rotation is stored. A box already unticked sends no signal, so the nesting ends
    // there.
    if (ticked) {
        set_background(box(movement), colors::green);
        for (const Movement other :
             {Movement::Translation, Movement::Rotation, Movement::Reflection}) {
            if (other == movement)
                continue;
            // Unticking a ticked box runs its own choice rule, which sets nothing chosen
            // for a moment; the value is set last.
            box(other)->setChecked(false);
            set_background(box(other), colors::white);
        }
        selected_movement_ = movement;
    } else {
        set_background(box(movement), colors::white);
        selected_movement_ = Movement::None;
    }
}

// With no box ticked the button does nothing.
void Form1::start()
{
    if (selected_movement_ != Movement::None)
        emit start_requested(selected_movement_);
}

// A listener that answers the close button by closing this window gets the signal again from here.
void Form1::closeEvent(QCloseEvent* event)
{
    event->accept();
    emit close_all_requested();
}

} // namespace zukei
