#pragma once
// The designer's save of one template page: a modified page replaces its stored row, entities
// and groups in one transaction (its membership in report templates stays); on any failure
// the transaction is rolled back and the page stays modified, so that no edit is lost.
#include "reporttemplate/model/ReportTplPage.h"

namespace Quorvant {

class DBConnect;

class TplPageStore {
public:
    enum class Result { Saved, Unchanged, Failed };

    static Result SaveTplPage(const boost::shared_ptr<DBConnect>& conn, const ReportTplPagePtr& page);
};

} // namespace Quorvant
