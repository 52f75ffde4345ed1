#pragma once

#include <QByteArray>

#include <optional>

namespace store {

// Each store file as this run last read or wrote it: what another program changed since is
// told apart from this run's own changes against it. Nothing where no version is known.
struct KnownFiles {
    std::optional<QByteArray> ini;
    std::optional<QByteArray> index;
    std::optional<QByteArray> bunrui;
    std::optional<QByteArray> kensaku;
};

} // namespace store
