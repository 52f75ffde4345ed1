#include "app/main_resize.h"

#include <array>

namespace app {

namespace {

struct Anchor {
    const char* control;
    double left;
};

constexpr std::array<Anchor, 5> kBottomButtons{{
    {"Command2", 3600},
    {"Command3", 4920},
    {"Command4", 5940},
    {"Command5", 6960},
    {"Command6", 8280},
}};

void set_left(ui::Window& window, const char* control, double left) {
    ui::Rect r = window.controlGeometry(control);
    r.left = left;
    window.setControlGeometry(control, r);
}

void set_width(ui::Window& window, const char* control, double width) {
    ui::Rect r = window.controlGeometry(control);
    r.width = width;
    window.setControlGeometry(control, r);
}

void set_top(ui::Window& window, const char* control, double top) {
    ui::Rect r = window.controlGeometry(control);
    r.top = top;
    window.setControlGeometry(control, r);
}

void set_top_height(ui::Window& window, const char* control, double top, double height) {
    ui::Rect r = window.controlGeometry(control);
    r.top = top;
    r.height = height;
    window.setControlGeometry(control, r);
}

} // namespace

void relayout_main_form(ui::Window& window) {
    if (window.state() == ui::WindowState::Minimised)
        return;
    const ui::Rect outer = window.geometry();
    // The controls keep to the edges of the client area, whatever frame the desktop draws;
    // the minimum is the outer size, as a user sees it.
    const ui::Size client = window.clientSize();

    if (outer.width < MIN_OUTER_WIDTH) {
        window.resize(MIN_OUTER_WIDTH, outer.height);
    } else {
        const double dW = client.width - CLIENT_WIDTH;
        set_left(window, "Command1", 8280 + dW);
        set_width(window, "Combo2", 3435 + dW);
        set_width(window, "Grid1", 9315 + dW);
        set_width(window, "Text1", 9315 + dW);
        window.setColumnWidth("Grid1", 2, 6515 + dW);
        for (const Anchor& button : kBottomButtons)
            set_left(window, button.control, button.left + dW);
    }

    // A height of 540 twips would give the list and the viewer negative heights, so it is
    // corrected like any other height below the minimum.
    const double height = window.geometry().height;
    if (height < MIN_OUTER_HEIGHT) {
        window.resize(window.geometry().width, MIN_OUTER_HEIGHT);
    } else {
        const double dH = window.clientSize().height - CLIENT_HEIGHT;
        ui::Rect grid = window.controlGeometry("Grid1");
        grid.height = 2895 + dH / 2;
        window.setControlGeometry("Grid1", grid);
        set_top_height(window, "Text1", 3480 + dH / 2, 2295 + dH / 2);
        for (const Anchor& button : kBottomButtons) {
            ui::Rect r = window.controlGeometry(button.control);
            r.top = 5820 + dH;
            window.setControlGeometry(button.control, r);
        }
        set_top(window, "Check1", CHECK1_TOP + dH);
        set_top(window, "Label3", LABEL3_TOP + dH);
    }
}

} // namespace app
