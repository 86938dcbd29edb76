// libFuzzer target for the figure file reader (figure/figure.h).
//
// The input is a file's contents, read as a figure on a 4:3 screen; the same bytes are also
// read as a link's fragment after "f=".
//
// What must hold for every input:
// - a figure read has every point finite and within the bounds, an angle from 0 to 360 and
//   axis points apart; a refusal always says why;
// - a figure read, written and read again, as a file and as a link, is the same figure.

#include "figure/figure.h"

#include <QByteArray>
#include <QString>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace zukei;
using namespace zukei::figure;

namespace {

const Frame frame{-20.0, 20.0, 15.0, -15.0};
const FrameOf frame_of = [](const Shape&) { return frame; };

[[noreturn]] void fail(const char* what, const QByteArray& input)
{
    std::fprintf(stderr, "figure rule broken: %s; input of %d bytes: \"%s\"\n", what,
                 int(input.size()), input.left(200).toPercentEncoding().constData());
    std::abort();
}

bool in_bounds(WorldPoint p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && p.x >= -60.0 && p.x <= 60.0 &&
           p.y >= -45.0 && p.y <= 45.0;
}

void check_points(const Figure& figure, const QByteArray& input)
{
    bool ok = true;
    if (const auto* t = std::get_if<Translation>(&figure.shape)) {
        for (WorldPoint p : {t->a, t->b, t->c, t->p, t->q})
            ok = ok && in_bounds(p);
    } else if (const auto* r = std::get_if<Rotation>(&figure.shape)) {
        for (WorldPoint p : {r->a, r->b, r->c, r->o})
            ok = ok && in_bounds(p);
        if (!(r->angle >= 0.0 && r->angle <= 360.0))
            fail("an angle outside 0 to 360 was read", input);
    } else if (const auto* m = std::get_if<Reflection>(&figure.shape)) {
        for (WorldPoint p : {m->a, m->b, m->c, m->axis_p1, m->axis_p2})
            ok = ok && in_bounds(p);
        if (m->axis_p1 == m->axis_p2)
            fail("coincident axis points were read", input);
    }
    if (!ok)
        fail("a point outside the bounds was read", input);
}

void check(const Reading& reading, const QByteArray& input)
{
    if (!reading.figure) {
        if (reading.error.isEmpty())
            fail("a refusal without a reason", input);
        return;
    }
    if (!reading.error.isEmpty())
        fail("a figure read with a reason to refuse it", input);
    check_points(*reading.figure, input);
    const Reading again = from_json(to_json(*reading.figure), frame_of);
    if (!again.figure || !(*again.figure == *reading.figure))
        fail("a figure written as a file reads back as another", input);
    const Reading linked =
        from_link(QStringLiteral("#f=") + QString::fromLatin1(to_link(*reading.figure)), frame_of);
    if (!linked.figure || !(*linked.figure == *reading.figure))
        fail("a figure written as a link reads back as another", input);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    check(from_json(input, frame_of), input);
    check(from_link(QStringLiteral("f=") + QString::fromLatin1(input), frame_of), input);
    return 0;
}
