#pragma once

#include "base/error.h"

namespace zevrin {

// A failure of the cloud storage: no connected account, a refused sign-in or token refresh, an
// HTTP error of the service or an answer that cannot be read. The message is shown after a fixed
// prefix ("Restore failed: ..."), so it never holds a token or a file's content.
class CloudError : public Error
{
public:
    using Error::Error;
};

} // namespace zevrin
