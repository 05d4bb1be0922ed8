/*
 * Checks the program's command table against a hand-written list and against the menus and
 * toolbars that the main frame has built. DocumentedCommands is the expected side; RowFor finds
 * the matching table row, and MenuActions and ToolbarIds read the actions back from the widgets,
 * taking the number from the object name. The first test goes from the list to the table, the
 * second goes through the table itself for repeats and texts shown nowhere, and the third saves a
 * picture of each menu. The first two open a job and make the GPS toolbar before they read the
 * widgets.
 */
#include "Qm1ViewTesting.h"

#include "document/Commands.h"
#include "shell/commands/CommandTable.h"
#include "testing/Screenshots.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace qm::test {
namespace {

// Where the program shows a documented command: in a menu, on a toolbar only, or nowhere (keys and
// commands without a menu text).
enum class Shown { Menu, Toolbar, Nowhere };

// One row of the documented command tables: the number, the menu text (none when the table gives
// none), the target whose table holds it, and where it is shown.
struct DocumentedCommand {
    // Not unique by itself: 57600 has an entry for the application and one for the job document.
    // Number and target together name one table row.
    int id;
    // The raw text of the table row: a status prompt may stand before a line break, a shortcut
    // after a tab, and & marks the access key. Null means that the text is not compared; such
    // entries are given a toolbar or no place, because the menu check needs a text.
    const char* text;
    // Part of the lookup: a row with the right number under another target counts as missing.
    Target target;
    // Entries with three values are looked for in the menus; a command with another place has to
    // say so.
    Shown shown = Shown::Menu;
};

// Short names that keep the table below to one line per command.
constexpr Target kDoc = Target::Document;
constexpr Target kPlan = Target::PlanView;
constexpr Target kView = Target::View;
constexpr Target k3D = Target::ThreeDView;
constexpr Target kApp = Target::App;
constexpr Target kFrame = Target::Frame;
// Written for commands that must be in no menu, whether or not a key runs them.
constexpr Shown kKey = Shown::Nowhere;

// The application's commands, the main frame's, the job document's and the plan view's, as their
// tables document them (the document's rows "handled by the plan view" are the plan view's; the
// view base serves Zoom, Pan, Print and Print Preview).
const std::vector<DocumentedCommand>& DocumentedCommands()
{
    // Built on the first call and shared by later ones. A command added to the program is checked
    // for its target, text and place once it has an entry here; without one, the second test still
    // looks at its row, though not at what the row ought to say.
    static const std::vector<DocumentedCommand> commands = {
        // The application
        {57664, "&About...", kApp},
        {57601, "&Open...\tCtrl+O", kApp},
        {57600, "&New\tCtrl+N", kApp},
        {57606, "P&rint Setup...", kApp},
        {33047, "&Backup job", kApp},
        {33048, "&Restore a job", kApp},
        {33068, "&Screen Text", kApp},
        {33165, "Delete a job", kApp},
        {33166, "Rename a job", kApp},
        {33168, "Background Color", kApp},
        {57666, "&Index", kApp},
        {57671, nullptr, kApp, kKey},
        {57668, "&Using Help", kApp},
        {57667, "Help Topics", kApp},
        {57669, nullptr, kApp, Shown::Toolbar},
        // The main frame
        {32847, "Enter a standard Cross Section Template", kFrame},
        {32803, "&3D Views", kFrame},
        {32856, "&Interactive Design", kFrame},
        {33122, "Display Section", kFrame},
        {33131, "Tile &Roadworks", kFrame},
        {33133, "Display Profile", kFrame},
        {33187, "StartStop", kFrame, Shown::Toolbar},
        // The 3D view's own: zoom, the Modes sheet and the flight keys
        {33002, "zoom in on the display\nZoom In", k3D},
        {33001, "See more of the display\nZoom Out", k3D},
        {32885, "Layer Sheet\nLayers", k3D},
        {32886, "Mode Sheet\nModes", k3D},
        {33054, nullptr, k3D, kKey},
        {33053, nullptr, k3D, kKey},
        {33055, nullptr, k3D, kKey},
        // The job document: files, clipboard and tools
        {57600, "&New\tCtrl+N", kDoc},
        {57601, "&Open...\tCtrl+O", kDoc},
        {57603, "&Save\tCtrl+S", kDoc},
        {57604, "Save &As...", kDoc},
        {57635, "Cu&t", kDoc},
        {57634, "&Copy", kDoc},
        {57637, "&Paste", kDoc},
        {32768, "&Import...", kDoc},
        {32769, "&Export...", kDoc},
        {32772, "T&raverse Network", kDoc},
        {32883, "&Electronic Stadia...", kDoc},
        {32884, "&Field Levels...", kDoc},
        {32770, "&Reduced Levels...", kDoc},
        {32882, "&Traditional Stadia...", kDoc},
        {32971, "&Import Raw Data", kDoc},
        {32972, "&Export Raw Data", kDoc},
        {32967, "&Collect Raw Data from Data Collector", kDoc},
        {32970, "&Send Raw Data File to Data Recorder", kDoc},
        {33043, "&Backup Job", kDoc},
        {33044, "&Restore Job", kDoc},
        {33038, "Import DWG/DXF", kDoc},
        {33170, "Import LandXML", kDoc},
        {33063, "Import old string folders", kDoc},
        {33064, "Export old string folders", kDoc},
        // The job document: points and selections
        {32986, "Select A&ll", kDoc},
        {32987, "&Clear Selection", kDoc},
        {32989, "Select by &Range", kDoc},
        {33059, "Select by selected &String", kDoc},
        {32985, nullptr, kDoc, kKey},
        {32813, "&Delete...", kDoc},
        {32779, "A&lter", kDoc},
        {32776, "&Rotate", kPlan},
        {32775, "Tran&slate", kPlan},
        {32774, "Trans&form", kPlan},
        {33006, "L&ist", kDoc},
        {33030, "Compress &Numbering", kDoc},
        {33125, "Code Splitting", kDoc},
        {33134, "&Swap Heights", kDoc},
        {33147, "Conformance Report", kDoc},
        {33007, "Re-&index Database", kDoc},
        {33010, "Tag Natural Points", kDoc},
        {33011, "Reset Tagged Points", kDoc},
        {33049, "Filter Duplicate Coordinates", kDoc},
        {33050, "Check String Points", kDoc},
        {33092, "Points not in Strings", kDoc},
        {33093, "Codes not in Code Library", kDoc},
        {33094, "Check for Steps", kDoc},
        {33051, "&Convert Soundings to Levels", kDoc},
        {33150, "Convert H&eight Units", kDoc},
        {33154, "Simple", kDoc},
        {33159, "&Malaysian Transformation...", kDoc},
        {33041, "Point Monitoring", kDoc},
        {32771, "Feature &Codes...", kDoc},
        {33023, "Symbol &Library...", kDoc},
        {33024, "Symbol &Display...", kDoc},
        {33065, "Text &Display", kDoc},
        // The job document: strings
        {32993, "Select A&ll", kDoc},
        {32994, "Select by &Range", kDoc},
        {32996, "&Clear Selection", kDoc},
        {32898, "&Delete", kDoc},
        {32897, "&Join", kDoc},
        {32896, "&Split", kPlan},
        {33058, "&Alter", kDoc},
        {33052, "C&opy String ID's to Codes", kDoc},
        {32999, "&Listings", kDoc},
        {33039, "Store a structure", kDoc},
        {33085, "Define Pile Structure", kDoc},
        {33056, "String Attributes...", kDoc},
        {33057, "Check Breaklines", kDoc},
        {33060, "Short Line Parameters", kDoc},
        {33062, "Recalc Short Lines", kDoc},
        {33008, "String Edge of Triangles", kDoc},
        // The job document: triangles and surfaces
        {33033, "Clear Selection", kDoc},
        {33034, "Delete Selected Triangles", kDoc},
        {33035, "Swap Triangle Sides", kDoc},
        {33037, "Enable Instantanous Height Display", kDoc},
        {32801, "&Merge Surfaces", kDoc},
        {33118, "Create Combined Surface", kDoc},
        {32906, "&Auto", kDoc},
        // The job document: road design
        {33099, "Profile Parameters", kDoc},
        {33128, "Profile Parameters", kDoc},
        {33098, "Section Parameters", kDoc},
        {32808, "Section Parameters", kDoc},
        {32805, "Profile Parameters", kDoc},
        {33112, "Natural Volume Parameters", kDoc},
        {33114, "Design Volume Parameters", kDoc},
        {33070, nullptr, kDoc, kKey},
        {33103, "Standard Templates", kDoc},
        {33104, "Variable Templates", kDoc},
        {33105, "Template Positioning", kDoc},
        {33109, "Design IP Table", kDoc},
        {33100, "Chainage Filter (Snap)", kDoc},
        {33107, "Edit Tables", kDoc},
        {33108, "Offset Corrections", kDoc},
        {32851, "Kerb Limits", kDoc},
        {33101, "Skew Sections", kDoc},
        {33102, "Sections from Strings", kDoc},
        {33117, "Store Design Points", kDoc},
        {33192, "Section intersect points", kDoc},
        {33113, "Natural Volumes", kDoc},
        {33115, "Design Volumes", kDoc},
        {33111, "Progress Volumes", kDoc},
        {33120, "Create Batter Report", kDoc},
        {33135, "Mass Diagram", kDoc},
        {33137, "Haulage Diagram", kDoc},
        // The job document: empty handlers and the command with only an enable rule
        {32839, nullptr, kDoc, kKey},
        {32840, nullptr, kDoc, kKey},
        {32846, nullptr, kDoc, kKey},
        {32861, nullptr, kDoc, kKey},
        {32863, nullptr, kDoc, kKey},
        {32867, nullptr, kDoc, kKey},
        {32869, nullptr, kDoc, kKey},
        {32871, nullptr, kDoc, kKey},
        {32973, nullptr, kDoc, kKey},
        {32790, nullptr, kDoc, kKey},
        // The plan view: modeless calculation dialogs
        {32781, "&Bearing && Distance", kPlan},
        {32782, "&Radiate", kPlan},
        {32826, "2 &Bearing Intersection", kPlan},
        {32827, "2 &Distance Intersection", kPlan},
        {32828, "&Bearing && Distance Int", kPlan},
        {32814, "&Chainage && Offset", kPlan},
        {32815, "&Distance && Offset", kPlan},
        {32816, "&Parallel Offset", kPlan},
        {32817, "&Radiation from Offset", kPlan},
        {32818, "&IP && Radius", kPlan},
        {33167, "&Angle && Distance", kPlan},
        {33027, "Chainage and Offset Report", kPlan},
        {32819, "3 &Point Arc", kPlan},
        {32821, "Arc/Chord", kPlan},
        {32820, "Tangent", kPlan},
        {32822, "Similar", kPlan},
        {32823, "Reverse", kPlan},
        {32824, "Spiral", kPlan},
        {32825, "Route Curve", kPlan},
        {33013, "Parallel", kPlan},
        {33014, "Autoroad", kPlan},
        {33016, "Centreline Heights", kPlan},
        {33015, "Equal Segments", kPlan},
        {33017, "Autoline", kPlan},
        {33022, "Cul-de-Sacs", kPlan},
        {33026, "Stake Out Report", kPlan},
        {33095, "&Lot Array", kPlan},
        {33138, "&Grids", kPlan},
        {33145, "Truncations", kPlan},
        {33162, "Bearing & Distance Table", kPlan},
        {33029, "Minimum Area", kPlan},
        {33067, "Traverse Adjustment", kPlan},
        {32890, "Query details about a point\nQuery", kPlan},
        {32812, "&Edit", kPlan},
        {33087, "&Unravel Twisted String", kPlan},
        {33088, "&Re-String", kPlan},
        {33089, "&Splice Strings", kPlan},
        {33066, "&Insert Text", kPlan},
        {33036, "Add Triangles", kPlan},
        {32837, "&Surface to Surface", kPlan},
        {33069, "&Design Platforms with Templates", kPlan},
        {33132, "Store Profile Design Points", kPlan},
        {33194, "Design Platforms Multiple", kPlan},
        {33082, "&House Lot Design", kPlan},
        {33149, "&Auto House Lot Design", kPlan},
        {33083, "Road &Junction Design", kPlan},
        {33084, "Road &Grading Design", kPlan},
        {33157, "Random Point Grading", kPlan},
        {33096, "Calculate Chainage Offset from Coords", kPlan},
        {33097, "Calculate Coordinates from Chainage  Offset", kPlan},
        // The plan view: string dialogs, Join, the mouse modes
        {32899, "&Add...", kPlan},
        {32895, "&Change...", kPlan},
        {32889, "Join\nJoin", kPlan},
        {32983, "&Add Points", kPlan},
        {32984, "Single Selection", kPlan},
        {32998, "Single String Selection", kPlan},
        {33031, "Select Independent Triangles", kPlan},
        {32953, nullptr, kPlan, kKey},
        {32988, "Select by &Polygon", kPlan},
        {32995, "Select by &Polygon", kPlan},
        {33028, "Surround", kPlan},
        {33032, "Select Triangles by Polygon", kPlan},
        {33169, "Select Tris by Intersecting Line", kPlan},
        {32831, "&Simple Profile", kPlan},
        {32903, "&Multi Profile", kPlan},
        {32901, nullptr, kPlan, kKey},
        {32907, "&Manual", kPlan},
        {33003, "Position Plot Window", kPlan},
        {33025, "&Insert a Symbol...", kPlan},
        {33040, "Insert a Structure", kPlan},
        {33078, "Define Pile Location", kPlan},
        {33081, "Export EMF (Symbol)", kPlan},
        // The plan view: view commands and keys
        {101, "Zoom - Extents or Window \nZoom", kView},
        {33000, "Pan\nPan", kView},
        {33001, "See more of the display\nZoom Out", kPlan},
        {33002, "zoom in on the display\nZoom In", kPlan},
        {32878, nullptr, kPlan, kKey},
        {33004, nullptr, kPlan, kKey},
        {33146, nullptr, kPlan, kKey},
        {33155, nullptr, kPlan, kKey},
        {33156, nullptr, kPlan, kKey},
        {32941, nullptr, kPlan, kKey},
        {32942, nullptr, kPlan, kKey},
        {32945, nullptr, kPlan, kKey},
        {32946, nullptr, kPlan, kKey},
        {32943, nullptr, kPlan, kKey},
        {32944, nullptr, kPlan, kKey},
        {32948, nullptr, kPlan, kKey},
        {32949, nullptr, kPlan, kKey},
        // The plan view: modal dialogs and computations
        {32794, "&Form Model", kPlan},
        {32829, "&Merge with Triangles", kPlan},
        {32795, "&Calculate Contours", kPlan},
        {32796, "&Save Contours", kPlan},
        {32951, "&Contours", kPlan},
        {32950, "&Triangles", kPlan},
        {32836, "To a &Plane", kPlan},
        {32838, "Storage &Capacity", kPlan},
        {32793, "Surface &Area...", kPlan},
        {32833, "Point &Heights", kPlan},
        {32904, "S&tring Profile", kPlan},
        {32832, "&Profiles && Sections", kPlan},
        {32954, "&Oops...", kPlan},
        {32885, "Layer Sheet\nLayers", kPlan},
        {32886, "Mode Sheet\nModes", kPlan},
        {32792, "Surface &Parameters...", kPlan},
        {32978, "P&lot Parameters", kPlan},
        {33056, "String Attributes...", kPlan},
        {32892, "Strings to Display/Print...", kPlan},
        {33080, "Grid Calculation", kPlan},
        {33079, "Define Displacement Symbol", kPlan},
        {33086, "Calculate Displacements", kPlan},
        {32980, "Export FPF", kPlan},
        {32981, "Export DWG", kPlan},
        {32982, "Export DXF", kPlan},
        {33042, "Export VRML 3D", kPlan},
        {32835, "&Create Design Platforms", kPlan},
        {33012, "Platform Combined Surface", kPlan},
        {33091, "&Drop points from strings", kPlan},
        {33158, "Replace Points with Arcs", kPlan},
        {33163, "Close a string", kPlan},
        {33106, "Specify Curves", kPlan},
        {33129, "Define Pile Location - Table", kPlan},
        {33130, "Piling Report", kPlan},
        {33164, "Grid Entry && Grading", kPlan},
        {33072, "Configure Digitizing", kPlan},
        {33151, "Use Existing Configuration", kPlan},
        {33073, "Change Tolerance", kPlan},
        {33074, "Digitizing End", kPlan},
        {33075, "Digitizer Infomation", kPlan},
        {33153, nullptr, kPlan, kKey},
        {33172, "&Options", kPlan},
        {33171, "&Pickup", kPlan},
        {57607, "&Print...\tCtrl+P", kView},
        {57609, "Print Pre&view", kView},
        // The plan view: the commands kept disabled and the one without an action
        {33018, "Two Way", kPlan},
        {33019, "Three Way", kPlan},
        {33020, "T-2Curve", kPlan},
        {33021, "Four Way", kPlan},
        {33090, "&Toe to Toe", kPlan},
        {33152, "Thin via easting,northing,randomn etc", kPlan},
    };
    return commands;
}

// What a menu or a toolbar shows of a documented text: the short name after a status prompt,
// without the shortcut.
QString ShownText(const char* text)
{
    // For 57601 the shortcut goes and &Open... is left; for 32885 the prompt Layer Sheet goes and
    // Layers is left. A text with neither separator comes back whole.
    QString shown = QString::fromUtf8(text);
    if (const qsizetype lineBreak = shown.indexOf('\n'); lineBreak >= 0)
        shown = shown.mid(lineBreak + 1);
    // Searched after the prompt is gone, so a position found here belongs to the shortened text.
    if (const qsizetype tab = shown.indexOf('\t'); tab >= 0)
        shown = shown.left(tab);
    // The & signs stay, since QAction::text() returns them too; && is how Qt writes one visible
    // ampersand.
    return shown;
}

// The command actions of a menu and its submenus, in order.
void CollectMenuActions(const QList<QAction*>& actions, std::vector<QAction*>& found)
{
    for (QAction* action : actions) {
        // An entry that opens a submenu is replaced by the submenu's own entries, to whatever
        // depth they go. Separators and entries whose object name does not begin with "command"
        // drop out, so the names are what ties a widget to its number.
        if (action->menu() != nullptr)
            CollectMenuActions(action->menu()->actions(), found);
        else if (action->objectName().startsWith(QStringLiteral("command")))
            found.push_back(action);
    }
}

int CommandIdOf(const QAction& action)
{
    // The object name command32781 gives 32781. Callers pass actions whose name has the prefix; a
    // rest that is not a number would give 0.
    return action.objectName().mid(QStringLiteral("command").size()).toInt();
}

// Both readers go to the widgets and not to the table, so a command that has a row but was left
// out of the menus shows up as a difference.
class CommandTableTest : public Qm1ViewTest {
protected:
    // A multimap keeps a number that occurs twice, which lets the tests ask for a count of exactly
    // 1; a map would drop the second entry without a word.
    std::multimap<int, QAction*> MenuActions()
    {
        std::vector<QAction*> found;
        CollectMenuActions(Frame().menuBar()->actions(), found);
        std::multimap<int, QAction*> byId;
        for (QAction* action : found)
            byId.emplace(CommandIdOf(*action), action);
        return byId;
    }
    // A set is enough here, because a command may be on more than one toolbar and the tests ask
    // just whether it is on one.
    std::set<int> ToolbarIds()
    {
        std::set<int> ids;
        for (QToolBar* toolbar : Frame().findChildren<QToolBar*>())
            for (QAction* action : toolbar->actions())
                if (action->objectName().startsWith(QStringLiteral("command")))
                    ids.insert(CommandIdOf(*action));
        return ids;
    }
};

// A number can have several rows: 33001 is Zoom Out for the 3D view and for the plan view. The
// first row of the target is taken; that there is no second is checked by the test of repeated
// rows below. Null when the target has no row.
const CommandRow* RowFor(int id, Target target)
{
    for (const CommandRow* row : RowsOf(id))
        if (row->handler.target == target)
            return row;
    return nullptr;
}

// Every documented command is a row of its target, with its text, bound or awaiting the code it
// names, and shown where it belongs with that text.
TEST_F(CommandTableTest, EveryDocumentedCommandIsARowOfItsTargetAndInTheMenusWithItsText)
{
    Open(GridJob());
    // Made before the toolbars are read, so that its buttons are in the set.
    Frame().CreateGpsToolBar();
    const std::multimap<int, QAction*> menus = MenuActions();
    const std::set<int> toolbars = ToolbarIds();
    for (const DocumentedCommand& documented : DocumentedCommands()) {
        SCOPED_TRACE(documented.id);
        const CommandRow* row = RowFor(documented.id, documented.target);
        // The row is used from here on, so a missing one ends the whole test, and the entries
        // after it are not checked in that run.
        ASSERT_NE(row, nullptr) << "no row of its target";
        // A row may still wait for the code that will handle it; its text and its place in the
        // menus are checked all the same.
        if (row->handler.IsAwaiting()) {
            EXPECT_STRNE(row->handler.awaiting, "") << "an awaiting row names what brings its handler";
        }
        // Without a documented text nothing is compared, whatever text the row may have.
        if (documented.text != nullptr) {
            ASSERT_NE(row->text, nullptr);
            // The raw texts are compared here, prompt and shortcut included; the menu check
            // further down uses the shortened one.
            EXPECT_STREQ(row->text, documented.text);
        }
        switch (documented.shown) {
        case Shown::Menu: {
            // Counted by number over all targets: 57600 has two documented entries, and both are
            // met by the one New action in the menus. The assertion also keeps the find below from
            // meeting end(). A toolbar button beside the menu entry is allowed.
            ASSERT_EQ(menus.count(documented.id), 1u) << "in the menus once";
            EXPECT_EQ(menus.find(documented.id)->second->text(), ShownText(documented.text));
            break;
        }
        case Shown::Toolbar:
            EXPECT_TRUE(toolbars.contains(documented.id));
            // Toolbar means toolbar alone, so the same command in a menu fails.
            EXPECT_EQ(menus.count(documented.id), 0u);
            break;
        case Shown::Nowhere: EXPECT_EQ(menus.count(documented.id), 0u); break;
        }
    }
}

// No command is served twice by one target, the rows of one command say the same text, and every
// row with a text is somewhere the user can choose it.
TEST_F(CommandTableTest, NoCommandIsBoundTwiceAndEveryTextIsShown)
{
    Open(GridJob());
    Frame().CreateGpsToolBar();
    const std::multimap<int, QAction*> menus = MenuActions();
    const std::set<int> toolbars = ToolbarIds();
    // Number and target form the key, so 33056 may have a row for the document and one for the
    // plan view, but not two for either.
    std::set<std::pair<int, Target>> seen;
    for (const CommandRow* row : AllCommandRows()) {
        SCOPED_TRACE(row->id);
        EXPECT_TRUE(seen.emplace(row->id, row->handler.target).second) << "a second row of the same target";
        // A row that is neither bound nor awaiting is a command kept disabled, and it passes only
        // when its enable rule is null.
        EXPECT_TRUE(row->handler.IsBound() || row->handler.IsAwaiting() || row->enabled == nullptr)
            << "a command kept disabled needs no enable rule";
        // The rows of a number share one menu entry, which can show one text, so two rows that
        // both have a text must agree to the last character. A row without a text leaves the
        // wording to its siblings.
        for (const CommandRow* sibling : RowsOf(row->id)) {
            if (row->text != nullptr && sibling->text != nullptr) {
                EXPECT_STREQ(sibling->text, row->text);
            }
        }
        // A row without a text needs no place. One with a text passes with exactly one menu entry
        // or with a toolbar button.
        if (row->text != nullptr) {
            EXPECT_TRUE(menus.count(row->id) == 1 || toolbars.contains(row->id));
        }
    }
    // This goes by the menus, so it also catches a repeated entry whose number has no row in the
    // table. A number found twice is reported for both entries.
    for (const auto& [id, action] : menus)
        EXPECT_EQ(menus.count(id), 1u) << id << " is in the menus twice";
}

// The menus of the plan view for a reviewer, each grabbed open, with a point selected so that some
// rules enable their commands and the modes of Add Points checked.
TEST_F(CommandTableTest, TheMenusOfThePlanViewForAReviewer)
{
    Open(GridJob());
    document_->SelectPoint(1);
    RunCommand(command::kAddPoints);
    // RunCommand refreshed the states before Add Points was switched on; without this call the
    // pictures could show its check mark missing.
    Frame().UpdateCommandStates();
    for (QAction* entry : Frame().menuBar()->actions()) {
        QMenu* menu = entry->menu();
        // Each entry of the menu bar has to open a menu; a plain command there ends the test.
        ASSERT_NE(menu, nullptr);
        // popup() returns at once, unlike exec(), so the test can wait for the menu and take its
        // picture.
        menu->popup(Frame().mapToGlobal(QPoint(20, 20)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        // Makes the picture's name: an entry called "&Road Design" would give menu-road-design.
        // text() returns a copy, so the entry keeps its own text.
        QString name = entry->text().remove('&').toLower().replace(' ', '-');
        EXPECT_FALSE(SaveScreenshot(*menu, "menu-" + name.toStdString()).empty());
        // Closed before the next menu opens, so that one popup is up at a time.
        menu->hide();
    }
}

}  // namespace
}  // namespace qm::test
