#pragma once

#include "fake_app.h"
#include "store_dir.h"

#include <QByteArray>

#include <initializer_list>
#include <vector>

namespace fake {

// The six lines of one memo as the memo index holds them.
QByteArray index_record(const QByteArray& hiduke, const QByteArray& bunrui, const QByteArray& title,
                        int memo_no, const QByteArray& kousin = {}, const QByteArray& secret = {});

// count memos without bodies titled "1", "2", ... of the category "仕事".
QByteArray numbered_memos(int count);

// A program folder holding the index, the category list and body files n → text (each
// followed by CR LF as the entry dialog writes them).
void write_memo_folder(const StoreDir& dir, const QByteArray& index,
                       std::initializer_list<QByteArray> categories,
                       std::initializer_list<std::pair<int, QByteArray>> bodies = {});

// The main window's rows, each as its three cells joined by "|".
std::vector<QByteArray> listed_rows(FakeWindow& main);

std::vector<QByteArray> combo_items(const FakeWindow& window, const char* control);

} // namespace fake
