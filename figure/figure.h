#pragma once

#include "canvas/world_point.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <variant>

namespace zukei::figure {

/// A prepared figure of the translation screen: triangle ABC and arrow PQ, in world units.
struct Translation {
    WorldPoint a;
    WorldPoint b;
    WorldPoint c;
    WorldPoint p;
    WorldPoint q;

    friend bool operator==(const Translation&, const Translation&) = default;
};

/// A prepared figure of the rotation screen: triangle ABC, the centre O and the angle of the
/// angle box in degrees, 0 to 360.
struct Rotation {
    WorldPoint a;
    WorldPoint b;
    WorldPoint c;
    WorldPoint o;
    double angle = 45.0;
    /// The turning direction, when the file names one (counter-clockwise when not).
    std::optional<bool> clockwise;

    friend bool operator==(const Rotation&, const Rotation&) = default;
};

/// A prepared figure of the reflection screen: triangle ABC and the two points the axis runs
/// through.
struct Reflection {
    WorldPoint a;
    WorldPoint b;
    WorldPoint c;
    WorldPoint axis_p1;
    WorldPoint axis_p2;

    friend bool operator==(const Reflection&, const Reflection&) = default;
};

/// Which screen a figure is for, and its points.
using Shape = std::variant<Translation, Rotation, Reflection>;

/// The viewer's choices that go with a lesson's figure. `measurements` and `fit` are kept
/// only when a file names them, and written back only then.
struct Lesson {
    bool grid = false;
    std::optional<bool> measurements;
    std::optional<bool> fit;

    friend bool operator==(const Lesson&, const Lesson&) = default;
};

struct Figure {
    Shape shape;
    Lesson lesson;

    friend bool operator==(const Figure&, const Figure&) = default;
};

/// The name a figure file carries in its "format" key, and the newest version this program
/// reads and the one it writes.
inline constexpr QLatin1StringView format_name("zukei-figure");
inline constexpr int format_version = 1;
/// The largest file (or decoded link) that is read, in bytes.
inline constexpr qsizetype largest_file = 64 * 1024;
/// The extension of figure files, without its dot, and their media type.
inline constexpr QLatin1StringView file_suffix("zukei");
inline constexpr QLatin1StringView media_type("application/x-zukei");

/// The figure as a file's contents: indented UTF-8 JSON, ending in a line feed.
QByteArray to_json(const Figure& figure);

/// The outcome of reading a figure: the figure, or why there is none, as a sentence to show
/// after the file's name.
struct Reading {
    std::optional<Figure> figure;
    QString error;
};

/// The world window of a screen (x from `left` to `right`, y from `top` down to `bottom`), as
/// its `WorldFrame` has it: what the points of a figure for it are checked against.
struct Frame {
    double left = -20.0;
    double right = 20.0;
    double top = 15.0;
    double bottom = -15.0;
};

/// The designed frame of the screen a shape of that kind is shown on: the same at any size
/// of its window, so that a file saved in one window opens in every other.
using FrameOf = std::function<Frame(const Shape& kind)>;

/// Whether `p` lies no farther outside `frame` than the frame's own width or height: how far
/// off its screen a figure file's point may lie.
bool reachable(WorldPoint p, const Frame& frame);
/// The name the file gives the first point of `shape` ("A", "O", "axis1") that is not
/// `reachable` in `frame`; empty when every point is.
QString unreachable_point(const Shape& shape, const Frame& frame);

/// Reads a figure from a file's contents. Refused: more than `largest_file` bytes, what is
/// not a JSON object, another format name, a version other than 1 to `format_version`, an
/// unknown screen, a missing point or one that is not two finite numbers, a point farther
/// outside the screen's frame (`frame_of`) than the frame's own width or height, an angle
/// outside 0 to 360, a choice that is not true or false, and axis points that coincide (no
/// line runs through them). Keys it does not know are ignored.
Reading from_json(const QByteArray& bytes, const FrameOf& frame_of);

/// Reads the figure file at `path`: as `from_json`, and refused also when it cannot be
/// opened, is no regular file (a folder, a pipe, a device), or is larger than
/// `largest_file`, which is then not read.
Reading from_file(const QString& path, const FrameOf& frame_of);

/// The link form of a figure: the compact JSON in unpadded base64url, for an address's
/// fragment after "f=".
QByteArray to_link(const Figure& figure);
/// Reads a figure from a link's fragment, with or without its leading "#", which must begin
/// with "f=". Refused as `from_json` refuses, and when the rest is not base64url.
Reading from_link(const QString& fragment, const FrameOf& frame_of);

/// The one message a figure that could not be opened gets: the file's name (or the link's)
/// and `error`.
QString open_failure(const QString& name, const QString& error);

} // namespace zukei::figure
