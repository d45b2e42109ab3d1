#include "link/ChangesUpload.h"

#include "link/CommandCatalogue.h"
#include "link/CompleteUpload.h"
#include "link/DtmfPlayer.h"
#include "link/UploadOrder.h"
#include "store/SettingsTables.h"

#include <algorithm>
#include <iterator>

using S = SettingsTables;

namespace {

// The radio's type and model under one frame.
UploadStep RadioStep()
{
    UploadStep radio = Row({StepId::RadioType});
    const UploadStep model = Row({StepId::YaesuType});
    radio.build = [type = radio.build, model = model.build](const S& t) {
        ControllerCommand c = type(t);
        const ControllerCommand m = model(t);
        c.serialLines += m.serialLines;
        c.dtmf += m.dtmf;
        std::ranges::copy(m.from, std::back_inserter(c.from));
        return c;
    };
    radio.clear = model.clear;
    return radio;
}

} // namespace

ChangesUpload::ChangesUpload(SettingsTables& tables, CommandTransport& transport, Dialogs& dialogs,
                             SettingNames names)
    : m_names(std::move(names)), m_runner(tables, transport, dialogs)
{
}

UploadRunner::Result ChangesUpload::run()
{
    UploadRunner::Plan plan;
    plan.steps = steps();
    plan.endText = QStringLiteral("Update Complete");
    plan.endTextOnlyWhenAllAnswered = true;
    // Changed marks are not kept in the file: after a restart an earlier
    // edit is sent only by the complete upload, named as its button shows it.
    plan.nothingDueText =
        QStringLiteral("no setting has changed since the file was opened or last sent.\n\"%1\" sends the whole "
                       "configuration.")
            .arg(QString(CompleteUpload::Caption).remove(u'&'));
    plan.names = m_names;
    return m_runner.run(plan);
}

std::vector<UploadStep> ChangesUpload::steps()
{
    using enum StepId;
    StepList s;
    s.add(Sections::TimersTonesAndIdentifiers);
    s.add(Sections::CodesAndAutopatch);
    s.add(Sections::SchedulerAndMeters);
    s.add(RadioStep());
    s.add({{RemoteBasePrefix}, {FreqMemory}, {Macro}, {MacroCode}, {ShortMacro}, {ShortMacroCode}, {PortToAllow}});
    s.add(Sections::AlarmMacrosExtrasAndMessages);
    // Each port's unlock code goes out with its switches.
    Run portCodes{PortUnlock};
    portCodes.insert(portCodes.end(), Sections::PortSwitches.begin(), Sections::PortSwitches.end());
    s.add({{DTMFMemory}, {DTMFDur, DTMFDelay}, portCodes, {Alarm}, {AllowTerminatorSpeech}});
    return s.take();
}
