#pragma once

namespace sg2d
{
// The platform event that came with a touch set; the GL view never supplies one, so callbacks get null.
class SGEvent
{
};
} // namespace sg2d
