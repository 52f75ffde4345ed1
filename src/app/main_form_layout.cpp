/*
 * Describes the main window as data: its size, colour, controls, menus and frame. The handlers and
 * the resize code look controls up by the names given here, so a name changed here must change
 * there too. relayout_main_form adds the window's growth to its own copies of most positions, such
 * as 8280 for Command6, so those numbers must match as well; Check1 and Label3 share constants
 * instead.
 */
#include "app/main_form_layout.h"

#include "app/main_resize.h"
#include "store/limits.h"
#include "text/sjis.h"

namespace app {

using text::sj;
using ui::ControlKind;

// The numbers after a caption are left, top, width and height in twips, for a client area of
// CLIENT_WIDTH by CLIENT_HEIGHT. Grid1 ends at 540 + 2895 = 3435 and Text1 at 3480 + 2295 = 5775,
// each 45 above what follows. Resizing keeps these gaps: 400 more height gives Grid1 and Text1 200
// each, so Text1 ends at 6175 and the buttons start at 6220.
ui::WindowLayout main_form_layout() {
    ui::WindowLayout layout{
        "Main_form",
        store::app_title(),
        CLIENT_WIDTH,
        CLIENT_HEIGHT,
        {192, 255, 192},
        {
            {"Label2", ControlKind::Label, sj(u8"分類"), 180, 120, 480, 270, 10},
            {"Combo1", ControlKind::ComboBox, {}, 720, 60, 2175, 390, 8, sj(u8"分類")},
            {"Label1", ControlKind::Label, sj(u8"検索ｷｰﾜｰﾄﾞ"), 3420, 120, 1140, 270, 9},
            {"Combo2", ControlKind::ComboBox, {}, 4620, 60, 3435, 390, 0, sj(u8"検索ｷｰﾜｰﾄﾞ")},
            {"Command1", ControlKind::Button, sj(u8"検索"), 8280, 60, 855, 375, 1},
            {"Grid1", ControlKind::Grid, {}, 0, 540, 9315, 2895, 11, sj(u8"メモの一覧")},
            {"Text1",
             ControlKind::TextArea,
             {},
             0,
             3480,
             9315,
             2295,
             7,
             sj(u8"メモの内容"),
             false,
             true},
            {"Check1",
             ControlKind::CheckBox,
             sj(u8"本文も検索"),
             CHECK1_LEFT,
             CHECK1_TOP,
             1500,
             375,
             6,
             {},
             false,
             false,
             false,
             "Alt+H"},
            {"Label3", ControlKind::Label, {}, LABEL3_LEFT, LABEL3_TOP, 1800, 270},
            {"Command2", ControlKind::Button, sj(u8"ﾒﾓ編集"), 3600, 5820, 975, 375, 12},
            {"Command3", ControlKind::Button, sj(u8"訂正"), 4920, 5820, 975, 375, 2},
            {"Command4", ControlKind::Button, sj(u8"削除"), 5940, 5820, 975, 375, 3},
            {"Command5", ControlKind::Button, sj(u8"新規"), 6960, 5820, 975, 375, 4},
            {"Command6", ControlKind::Button, sj(u8"終了"), 8280, 5820, 975, 375, 5},
        },
        {
            {"Menu_file",
             sj(u8"ﾌｧｲﾙ"),
             {
                 {"Menu_insatu", sj(u8"印刷")},
                 {"MENU_PASS", sj(u8"ﾊﾟｽﾜｰﾄﾞ設定")},
                 {"Menu_end", sj(u8"終了")},
             }},
            {"menu_hensyu",
             sj(u8"編集"),
             {
                 {"Menu_narabe",
                  sj(u8"並べ替え"),
                  {
                      {"Menu_narabi_kousin", sj(u8"更新日順")},
                      {"Menu_narabe_bunrui", sj(u8"分類順")},
                      {"Menu_narabe_hiduke", sj(u8"日付順")},
                  }},
                 {"Menu_bar2", {}},
                 {"menu_ikkatu", sj(u8"一括削除")},
                 {"menu_bunrui", sj(u8"分類")},
                 {"Menu_bar3", {}},
                 {"Menu_seiri", sj(u8"メモファイル整理")},
             }},
        },
        ui::Frame::Resizable,
    };
    return layout;
}

} // namespace app
