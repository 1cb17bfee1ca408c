'''A stand-in for the system's disk service (org.freedesktop.UDisks2) on a private bus.

Tests plug sticks in and pull them out through the mock interface (AddStick, RemoveStick); the
desktop sees them as it sees the real service: GetManagedObjects, InterfacesAdded/Removed, and
Filesystem.Mount/Unmount and Drive.PowerOff that change MountPoints with PropertiesChanged.
A stick mounts in a directory named after its label under the "media" parameter's directory.
A label starting with "refuse" cannot be mounted; a mounted stick holding a file "busy" cannot
be unmounted.
'''

import os

import dbus

from dbusmock import MOCK_IFACE, mockobject

BUS_NAME = 'org.freedesktop.UDisks2'
MAIN_OBJ = '/org/freedesktop/UDisks2'
MAIN_IFACE = 'org.freedesktop.UDisks2.Manager'
SYSTEM_BUS = True
IS_OBJECT_MANAGER = True

BLOCK = 'org.freedesktop.UDisks2.Block'
FILESYSTEM = 'org.freedesktop.UDisks2.Filesystem'
DRIVE = 'org.freedesktop.UDisks2.Drive'
ERROR = 'org.freedesktop.UDisks2.Error.'

MEDIA_DIR = '/tmp'


def load(mock, parameters):
    global MEDIA_DIR  # pylint: disable=global-statement
    MEDIA_DIR = parameters.get('media', MEDIA_DIR)
    mock.AddProperties(MAIN_IFACE, {'Version': dbus.String('2.9.4')})


def _block_path(name):
    return '/org/freedesktop/UDisks2/block_devices/' + name


def _drive_path(name):
    return '/org/freedesktop/UDisks2/drives/' + name


def _mount_points(block):
    return [bytes(point).rstrip(b'\0').decode() for point in block.props[FILESYSTEM]['MountPoints']]


def _mount(self, options):
    label = str(self.props[BLOCK]['IdLabel'])
    device = bytes(self.props[BLOCK]['Device']).rstrip(b'\0').decode()
    if label.startswith('refuse'):
        raise dbus.exceptions.DBusException(
            'Error mounting ' + device + ': wrong fs type, bad option, bad superblock',
            name=ERROR + 'Failed')
    if _mount_points(self):
        raise dbus.exceptions.DBusException(
            'Device ' + device + ' is already mounted', name=ERROR + 'AlreadyMounted')
    point = os.path.join(MEDIA_DIR, label or os.path.basename(device))
    os.makedirs(point, exist_ok=True)
    self.UpdateProperties(FILESYSTEM, {
        'MountPoints': dbus.Array([dbus.ByteArray(os.fsencode(point) + b'\0')], signature='ay')})
    return point


def _unmount(self, options):
    device = bytes(self.props[BLOCK]['Device']).rstrip(b'\0').decode()
    points = _mount_points(self)
    if not points:
        raise dbus.exceptions.DBusException('Device ' + device + ' is not mounted',
                                            name=ERROR + 'NotMounted')
    if os.path.exists(os.path.join(points[0], 'busy')):
        raise dbus.exceptions.DBusException(
            'Error unmounting ' + device + ': target is busy', name=ERROR + 'DeviceBusy')
    self.UpdateProperties(FILESYSTEM, {'MountPoints': dbus.Array([], signature='ay')})


def _remove(manager, path):
    manager.object_manager_emit_removed(path)
    manager.RemoveObject(path)


def _power_off(self, options):
    manager = mockobject.objects[MAIN_OBJ]
    for path, obj in list(mockobject.objects.items()):
        if BLOCK in obj.props and str(obj.props[BLOCK]['Drive']) == self.path:
            _remove(manager, path)
    _remove(manager, self.path)


@dbus.service.method(MOCK_IFACE, in_signature='ssbb', out_signature='o')
def AddStick(self, name, label, system, can_power_off):
    '''Plugs in the stick name (a device name such as "sdb1") with a file system labelled label.'''
    drive = _drive_path(name)
    self.AddObject(drive, DRIVE, {'CanPowerOff': dbus.Boolean(can_power_off),
                                  'Removable': dbus.Boolean(True)},
                   [('PowerOff', 'a{sv}', '', _power_off)])
    block = _block_path(name)
    self.AddObject(block, BLOCK, {
        'Device': dbus.ByteArray(os.fsencode('/dev/' + name) + b'\0'),
        'IdLabel': dbus.String(label),
        'IdType': dbus.String('ext4'),
        'HintSystem': dbus.Boolean(system),
        'HintIgnore': dbus.Boolean(False),
        'Drive': dbus.ObjectPath(drive),
    }, [])
    obj = mockobject.objects[block]
    obj.AddProperties(FILESYSTEM, {'MountPoints': dbus.Array([], signature='ay')})
    obj.AddMethods(FILESYSTEM, [('Mount', 'a{sv}', 's', _mount), ('Unmount', 'a{sv}', '', _unmount)])
    self.object_manager_emit_added(drive)
    self.object_manager_emit_added(block)
    return block


@dbus.service.method(MOCK_IFACE, in_signature='s', out_signature='')
def RemoveStick(self, name):
    '''Pulls the stick out, mounted or not.'''
    _remove(self, _block_path(name))
    _remove(self, _drive_path(name))
