#include "tests/main/app/two_installations/cases.h"

namespace vorn::test::two {

QList<Window> memberWindows()
{
    return {};
}

} // namespace vorn::test::two
