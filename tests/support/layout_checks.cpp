/*
 * Turns the controls of a layout, or of a live window, into named rectangles and expects each to
 * have an area, to lie inside the client area and to keep clear of the others. Two further helpers
 * read from a layout what its controls say and in which order Tab visits them.
 */
#include "layout_checks.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace fake {

namespace {

double right(const ui::Rect& r) {
    return r.left + r.width;
}

double bottom(const ui::Rect& r) {
    return r.top + r.height;
}

// Strict comparisons let neighbours touch: a control from 0 to 100 and one starting at 100 do not
// overlap.
bool overlap(const ui::Rect& a, const ui::Rect& b) {
    return a.left < right(b) && b.left < right(a) && a.top < bottom(b) && b.top < bottom(a);
}

} // namespace

std::vector<Placed> described(const ui::WindowLayout& layout) {
    std::vector<Placed> out;
    for (const ui::ControlLayout& c : layout.controls)
        out.push_back({c.name, {double(c.left), double(c.top), double(c.width), double(c.height)}});
    return out;
}

// Names come from the layout but positions from the window, so this shows where the controls are
// after any resize handler has moved them.
std::vector<Placed> placed(const ui::Window& window, const ui::WindowLayout& layout) {
    std::vector<Placed> out;
    for (const ui::ControlLayout& c : layout.controls)
        out.push_back({c.name, window.controlGeometry(c.name)});
    return out;
}

void expect_inside_and_apart(const std::vector<Placed>& controls, double client_width,
                             double client_height) {
    for (size_t i = 0; i < controls.size(); ++i) {
        const Placed& c = controls[i];
        EXPECT_TRUE(c.rect.width > 0 && c.rect.height > 0) << c.name << " has no area";
        EXPECT_TRUE(c.rect.left >= 0 && c.rect.top >= 0 && right(c.rect) <= client_width &&
                    bottom(c.rect) <= client_height)
            << c.name << " reaches outside " << client_width << " x " << client_height;
        // Starting at i + 1 compares each pair once and no control with itself.
        for (size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(overlap(c.rect, controls[j].rect))
                << c.name << " and " << controls[j].name;
    }
}

void expect_inside_and_apart(const ui::WindowLayout& layout) {
    // Adds the window's name to any failure below, which would otherwise name only the controls.
    SCOPED_TRACE(layout.name);
    expect_inside_and_apart(described(layout), layout.clientWidth, layout.clientHeight);
}

std::map<std::string, QByteArray> what_each_control_says(const ui::WindowLayout& layout) {
    std::map<std::string, QByteArray> says;
    for (const ui::ControlLayout& c : layout.controls)
        says[c.name] = c.caption.isEmpty() ? c.accessibleName : c.caption;
    return says;
}

std::vector<std::string> tab_order(const ui::WindowLayout& layout) {
    std::vector<const ui::ControlLayout*> chain;
    for (const ui::ControlLayout& c : layout.controls)
        if (c.tabIndex >= 0 && c.kind != ui::ControlKind::Label)
            chain.push_back(&c);
    // Stable, so controls with equal indexes keep their layout order: 2, 0, -1, 0 gives the
    // second, the fourth, then the first. The pointers refer into layout, so only names are
    // returned.
    std::stable_sort(chain.begin(), chain.end(),
                     [](const auto* a, const auto* b) { return a->tabIndex < b->tabIndex; });
    std::vector<std::string> names;
    for (const ui::ControlLayout* c : chain)
        names.push_back(c->name);
    return names;
}

} // namespace fake
